// The rows of a DataWindow: the primary and delete buffers with each row's status, the values
// it was retrieved with (kept only once a row is changed), and the datastores that share them.
// Internal to the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datawindow/data_store.h"
#include "datawindow/packed_values.h"
#include "datawindow/row_memory.h"

namespace dw {

struct BufferRow {
  PackedValues cur;
  std::unique_ptr<PackedValues> orig;  // as retrieved; set on the first change
  ItemStatus status = ItemStatus::NotModified;
  uint32_t seq = 0;  // position in the last retrieval, to put discarded changes back in order

  BufferRow() = default;
  BufferRow(PackedValues v, uint32_t at) : cur(std::move(v)), seq(at) {}
  BufferRow(BufferRow&&) noexcept = default;
  BufferRow& operator=(BufferRow&&) noexcept = default;
  // The retrieved values: orig when the row was changed, otherwise the current ones.
  const PackedValues& retrieved() const { return orig ? *orig : cur; }
};

using BufferRows = std::vector<BufferRow, RowRoom<BufferRow>>;

struct RowBuffers {
  BufferRows primary;
  BufferRows deleted;
  // The datastores using these buffers: the owner first, then its sharers.
  std::vector<DataStore::Impl*> members;
};

}  // namespace dw
