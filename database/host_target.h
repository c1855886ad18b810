// A host variable of an embedded SELECT ... INTO: a typed reference that the layer assigns only
// after the statement has found its one row, so a statement that finds nothing or fails leaves
// every target as it was.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"

namespace db {

class HostTarget {
 public:
  // A column value of null sets a nullable target (Str, Value) to null and a plain number,
  // date or blob target to its neutral value (0, 1900-01-01, empty).
  HostTarget(int16_t& v) : kind_(K::I16), p_(&v) {}
  HostTarget(int32_t& v) : kind_(K::I32), p_(&v) {}
  HostTarget(int64_t& v) : kind_(K::I64), p_(&v) {}
  HostTarget(double& v) : kind_(K::F64), p_(&v) {}
  HostTarget(bool& v) : kind_(K::Bool), p_(&v) {}
  HostTarget(base::Decimal& v) : kind_(K::Dec), p_(&v) {}
  HostTarget(base::Str& v) : kind_(K::Str), p_(&v) {}
  HostTarget(std::string& v) : kind_(K::String), p_(&v) {}
  HostTarget(base::Date& v) : kind_(K::Date), p_(&v) {}
  HostTarget(base::Time& v) : kind_(K::Time), p_(&v) {}
  HostTarget(base::DateTime& v) : kind_(K::DateTime), p_(&v) {}
  HostTarget(base::Blob& v) : kind_(K::Blob), p_(&v) {}
  HostTarget(base::Value& v) : kind_(K::Value), p_(&v) {}

  // Stores a column value (as the layer read it) into the variable, converting to its type.
  void assign(const base::Value& v) const;

 private:
  enum class K { I16, I32, I64, F64, Bool, Dec, Str, String, Date, Time, DateTime, Blob, Value };
  K kind_;
  void* p_;
};

}  // namespace db
