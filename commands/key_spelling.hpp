// Keys as other texts spell them: the International Tables write a
// rotoinversion with a bar before the digit (-3) and the sense of a rotation
// after it (3-, clockwise), where the catalogue's sign after the digit tells
// rotation (+) from rotoinversion (-) and (k) counts how often it is
// performed. What the command line says about a key outside the catalogue.
#pragma once

#include <string>
#include <string_view>

namespace ombrivax::commands {

// For an element in the Tables' spelling ("-3", "3-", "-4+", "m", "H-6"),
// the catalogue's label of the same operation ("3-", "3+(2)", "4-", "2-(m)",
// "H6-"); "" when `element` is none of them or already a label.
std::string CatalogueSpelling(std::string_view element);

// Why `key` matches no key of the catalogue (compared as the query compares),
// with the catalogue's spelling and the meaning of the sign when the element
// is written as the Tables write it; "" for a key of the catalogue.
std::string KeyOutsideCatalogue(std::string_view key);

// What a key's sign means, for messages: one sentence.
std::string KeySignMeaning();

}  // namespace ombrivax::commands
