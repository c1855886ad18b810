// Conversion of a column value to the type of its host variable. Numbers stored as text (the
// decimal columns) are parsed; numbers assigned to text targets are formatted.
#include "database/host_target.h"

#include <cstdlib>

#include "database/value_text.h"

namespace db {

void HostTarget::assign(const base::Value& v) const {
  switch (kind_) {
    case K::I16:
      *static_cast<int16_t*>(p_) = static_cast<int16_t>(value_to_int(v));
      return;
    case K::I32:
      *static_cast<int32_t*>(p_) = static_cast<int32_t>(value_to_int(v));
      return;
    case K::I64:
      *static_cast<int64_t*>(p_) = value_to_int(v);
      return;
    case K::F64:
      *static_cast<double*>(p_) = value_to_double(v);
      return;
    case K::Bool:
      *static_cast<bool*>(p_) = value_to_int(v) != 0;
      return;
    case K::Dec:
      *static_cast<base::Decimal*>(p_) = value_to_decimal(v);
      return;
    case K::Str:
      *static_cast<base::Str*>(p_) = v.is_null() ? base::Str::null() : base::Str(value_to_text(v));
      return;
    case K::String:
      *static_cast<std::string*>(p_) = value_to_text(v);
      return;
    case K::Date:
      *static_cast<base::Date*>(p_) = value_to_datetime(v).date;
      return;
    case K::Time:
      *static_cast<base::Time*>(p_) = value_to_datetime(v).time;
      return;
    case K::DateTime:
      *static_cast<base::DateTime*>(p_) = value_to_datetime(v);
      return;
    case K::Blob:
      *static_cast<base::Blob*>(p_) = v.kind() == base::Kind::Blob ? v.blob() : base::Blob();
      return;
    case K::Value:
      *static_cast<base::Value*>(p_) = v;
      return;
  }
}

}  // namespace db
