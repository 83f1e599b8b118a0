// A first pass over a CIF's text, before gemmi reads it: its bytes are text,
// it has at most kMaxDataBlocks data blocks, each named, and at most
// kMaxCifValues values outside text fields, so that neither the parser's
// time nor its memory can grow beyond the stated figures.
#pragma once

#include <string>
#include <string_view>

namespace ombrivax {

// Throws Error "SOURCE, line N: what" for a file beyond these bounds.
void ScanCif(std::string_view text, const std::string& source);

}  // namespace ombrivax
