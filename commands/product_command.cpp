// product: the product of two representations of a point group, and the
// symmetric and antisymmetric squares of one.
#include <limits>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "json/json.hpp"
#include "representations/productreport.hpp"
#include "json/representation_json.hpp"
#include "commands/representation_text.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

int RunProduct(const Args& args) {
  const std::vector<std::string> group_words(args.positional.begin(), args.positional.end() - 2);
  const ProductReport report = MakeProductReport(ParseGroupArgument(group_words),
                                                 args.positional[args.positional.size() - 2], args.positional.back());
  if (args.has("json")) {
    WriteLine(JsonText(ToJson(report)));
    return 0;
  }
  const std::string& a = report.a.label;
  WriteGroupLines(report.group);
  WriteText(a + " × " + report.b.label + " = " + report.product.Text());
  if (report.symmetric_square)
    WriteText("[" + a + "²] = " + report.symmetric_square->Text() + "   (symmetric square)");
  if (report.antisymmetric_square)
    WriteText("{" + a + "²} = " + report.antisymmetric_square->Text() + "   (antisymmetric square)");
  return 0;
}

namespace {

const Parameter kProductParameters[] = {
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: group, representations, terms (irrep, multiplicity), and for a square\nsymmetric_square and antisymmetric_square"},
};

}  // namespace

extern const Command kProductCommand = {
    "product",
    "product GROUP... R1 R2 [--json]",
    "Decomposes the direct product of two representations of a point group (GROUP as for tensor; R1 and R2\n"
    "labels of its character table such as Eg, A2u, E' or 1E, letter case ignored, \" for ''); when R1 and R2\n"
    "are the same, also its symmetric square [R1^2] and antisymmetric square {R1^2}.\n",
    kProductParameters, 3, kAnyNumber, RunProduct};

}  // namespace ombrivax::commands
