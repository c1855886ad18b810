// Edit masks as the windows write them ("#####", "yyyy/mm/dd", "##########.00") turned into
// what a QLineEdit takes: an input mask for fixed-position masks, or a validator pattern for
// numeric masks with a decimal part, where digits fill from the left as typed.
#pragma once

#include <QString>

namespace qtd {

class MaskFormat {
 public:
  // "#" a digit, "y"/"m"/"d"/"h"/"s" date and time digits, "!" / "^" a letter (upper /
  // lower), "a" a letter or digit, "x" any character; everything else is a literal.
  // Positions may be left blank.
  static QString input_mask(const QString& mask);

  // True when the mask is numeric with a decimal part and is better served by a validator.
  static bool is_decimal(const QString& mask);
  // A regular expression a decimal mask's text must match: up to the mask's integer digits,
  // an optional point and up to its decimal digits.
  static QString decimal_pattern(const QString& mask);
};

}  // namespace qtd
