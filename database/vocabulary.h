// The words the transaction objects and the engines below them share: a result column, a row
// of values, the parameters of a statement and the SQL dialect an engine speaks. The engines
// include this, never transaction.h, so the layer points one way.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"

namespace db {

using Params = std::vector<base::Value>;
using Row = std::vector<base::Value>;

// A result column: its name and the value kind its declared type gives.
//   char/varchar/text            String
//   smallint, tinyint            Integer (16-bit)
//   int, integer, long, bigint   Long
//   decimal(p,s), numeric(p,s)   Decimal with scale s (without s: the stored value's scale)
//   number, double, float, real  Double
//   bit, boolean                 Boolean
//   date, time, datetime         Date, Time, DateTime (stored as ISO text)
//   blob, image, binary          Blob
// A column without a declared type (an expression, count(*)) takes the kind of its stored
// value: integer Long, real Double, text String, blob Blob.
struct Column {
  std::string name;
  std::string declared;  // the declared type as written, "" for an expression
  base::Kind kind = base::Kind::String;
  int scale = 0;       // for Decimal; -1: the scale of each stored value
  bool typed = false;  // false: kind follows each stored value
};

enum class Dialect { sqlite, server };

}  // namespace db
