// One prepared statement of an engine (engine.h), on its own so that the row reader of
// transaction.h reads through it inline. Internal to the database library.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "database/vocabulary.h"

namespace db {

// One prepared statement: bound, stepped row by row, reset for its next use.
class EngineStatement {
 public:
  enum class Step { Row, Done, Error };

  virtual ~EngineStatement() = default;

  virtual int parameter_count() const = 0;
  // Writes nothing (a SELECT, or a statement the engine knows to be read-only).
  virtual bool read_only() const = 0;
  virtual int column_count() const = 0;
  // The result columns with the kinds their declared types give.
  virtual std::vector<Column> columns() const = 0;

  // Binds `params` in order; false with the connection's error set. The values must live until
  // the statement has been stepped.
  virtual bool bind(const Params& params) = 0;
  virtual Step step() = 0;
  // Ready to run again, without bindings.
  virtual void reset() = 0;

  // Of the current row.
  virtual base::Value value(int i, const Column& c) = 0;
  // The same into `out`, reusing the buffer of the text `out` holds.
  virtual void value_into(int i, const Column& c, base::Value& out) = 0;
  // The text value_into would give a String column, in place until the next step; `null` for
  // a NULL. false where the engine makes the text only as a value.
  virtual bool text(int i, const Column& c, std::string_view& out, bool& null) {
    (void)i, (void)c, (void)out, (void)null;
    return false;
  }
  virtual int64_t integer(int i) = 0;
  virtual std::span<const uint8_t> bytes(int i) = 0;
};

}  // namespace db
