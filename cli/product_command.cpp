// product: the product of two representations of a point group, and the
// symmetric and antisymmetric squares of one.
#include <limits>
#include <string>
#include <vector>

#include "cli.hpp"
#include "json.hpp"
#include "productreport.hpp"
#include "representation_json.hpp"
#include "representation_text.hpp"
#include "terminal.hpp"

namespace ombrivax::cli {

int RunProduct(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}}, 3, std::numeric_limits<std::size_t>::max());
  const std::vector<std::string> group_words(args.positional.begin(), args.positional.end() - 2);
  const ProductReport report = MakeProductReport(ParseGroupArgument(group_words),
                                                 args.positional[args.positional.size() - 2], args.positional.back());
  if (args.has("--json")) {
    WriteLine(JsonText(ToJson(report)));
    return 0;
  }
  const Terminal out;
  const std::string& a = report.a.label;
  WriteGroupLines(report.group, out);
  out.Line(a + " × " + report.b.label + " = " + report.product.Text());
  if (report.symmetric_square)
    out.Line("[" + a + "²] = " + report.symmetric_square->Text() + "   (symmetric square)");
  if (report.antisymmetric_square)
    out.Line("{" + a + "²} = " + report.antisymmetric_square->Text() + "   (antisymmetric square)");
  return 0;
}

}  // namespace ombrivax::cli
