/*
 * Turns the text of a tensor type into a TensorType: its rank, parity, index symmetry and
 * behaviour under time reversal. GetTensorType tries presets and their aliases first, then the
 * rank=N form, then a Jahn symbol; a preset is itself parsed from its Jahn symbol and then given
 * its name and symbol. Both parsers express index symmetry as signed permutations of positions
 * counted from 0, and store generators rather than the whole group. IndexSymmetryGroup expands
 * those generators on demand, and DescribeTensorType writes them out as equalities between
 * components. Text that fits no form ends in Fail, with a hint when a name comes close.
 */
#include "tensors/tensortype.hpp"

#include <algorithm>
#include <numeric>
#include <set>

#include "core/error.hpp"
#include "core/nearest.hpp"

namespace ombrivax {

namespace {

// One letter per index position. The 18 letters cover the ranks the parsers accept, which stop at
// kMaxTensorRank.
constexpr const char* kLetters = "ijklmnopqrstuvwxyz";

[[noreturn]] void FailForm(std::string_view form, const std::string& reason) {
  Fail(Quoted(form) + " is not a tensor type: " + reason +
       "; a general form is rank=N[,polar|axial][,sym=IJ|sym=IJ:KL]..., as in rank=3,polar,sym=23");
}

// Generators once each, without the identity.
std::vector<SignedPermutation> Distinct(const std::vector<SignedPermutation>& generators, int rank) {
  // Order of first appearance is kept, so DescribeTensorType lists the equalities in the order the
  // type states them. The comparison covers the sign as well as the image.
  std::vector<SignedPermutation> out;
  const SignedPermutation identity = IdentityPermutation(rank);
  for (const auto& g : generators)
    if (g != identity && std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
  return out;
}

// The index symmetry of a part of a Jahn symbol, on its own positions.
struct Part {
  // Every generator's image has exactly this many entries; Append keeps the two in step as parts
  // are joined.
  int rank = 0;
  std::vector<SignedPermutation> generators;
  std::string text;  // the part as normalized ASCII
};

// Embeds p in a larger rank, with every position outside its own block left fixed. The exchange
// {1, 0} at offset 1 in rank 3 becomes {0, 2, 1}.
SignedPermutation Shifted(const SignedPermutation& p, int offset, int rank) {
  SignedPermutation s = IdentityPermutation(rank);
  s.sign = p.sign;
  for (std::size_t k = 0; k < p.image.size(); ++k) s.image[k + std::size_t(offset)] = p.image[k] + offset;
  return s;
}

// Shifts every generator of `add` by `offset` into `to`, whose rank is final later.
void Append(Part& to, const Part& add) {
  // The old rank is where the new block starts, so it is saved before the rank grows. Generators
  // already in `to` are lengthened with fixed points over the new positions, and those of `add`
  // are shifted past the old ones; no symmetry between the two blocks is added here.
  const int offset = to.rank;
  to.rank += add.rank;
  for (auto& g : to.generators) g.image.resize(std::size_t(to.rank)), std::iota(g.image.begin() + offset, g.image.end(), offset);
  for (const auto& g : add.generators) to.generators.push_back(Shifted(g, offset, to.rank));
  to.text += add.text;
}

// A recursive-descent parser over one symbol. Its position, starred pairs and flags build up
// during Parse, so each symbol takes a fresh object, and the text must outlive it because only a
// view is held.
class JahnParser {
 public:
  explicit JahnParser(std::string_view text) : text_(text) {}

  // The prefixes are accepted in either order and normalized to a before e, so "eaV[V2]" gets the
  // jahn text "aeV[V2]" while name keeps the spelling given.
  TensorType Parse() {
    TensorType type;
    bool a = false, e = false;
    while (pos_ < text_.size() && (text_[pos_] == 'a' || text_[pos_] == 'e')) {
      bool& flag = text_[pos_] == 'a' ? a : e;
      if (flag) FailHere(std::string("\"") + text_[pos_] + "\" is given twice");
      flag = true;
      ++pos_;
    }
    if (AtEnd()) FailHere("a Jahn symbol needs at least one V");
    Part all = Product();
    // Product stops at the first character that cannot start a factor, so anything left over is an
    // error. A stray closing bracket gets its own message.
    if (!AtEnd()) {
      if (text_[pos_] == ']' || text_[pos_] == '}') FailHere(std::string("\"") + text_[pos_] + "\" closes no bracket");
      FailHere(Unexpected());
    }
    type.name = std::string(text_);
    type.jahn = std::string(a ? "a" : "") + (e ? "e" : "") + all.text;
    type.rank = all.rank;
    type.axial = e;
    type.time_odd = a;
    type.symmetries = Distinct(all.generators, all.rank);
    type.time_reversal = IdentityPermutation(all.rank);
    // Each starred pair exchanges its two neighbouring positions, and the signs multiply over the
    // pairs. Alone, [V2]* gives image {1, 0} with sign 1, taking T_ij to T_ji; {V2}* gives the
    // same image with sign -1, taking T_ij to -T_ji.
    for (const auto& [at, sign] : starred_) {
      std::swap(type.time_reversal.image[std::size_t(at)], type.time_reversal.image[std::size_t(at + 1)]);
      type.time_reversal.sign *= sign;
    }
    type.time_reversal_relates = relates_;
    return type;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }

  // The message quotes the text consumed so far, so where pos_ stands at the call decides what the
  // user is told: "V2]" is reported after "V2".
  [[noreturn]] void FailHere(const std::string& reason) const {
    const std::string where = pos_ == 0 ? std::string("at its start") : "after " + Quoted(text_.substr(0, pos_));
    Fail(Quoted(text_) + " is not a tensor type: the Jahn symbol stops making sense " + where + ": " + reason +
         "; a Jahn symbol is built from V (a vector index), powers (V2), [X2] and {X2} (symmetric and "
         "antisymmetric squares, [X3] and so on), products ([V2]V) and the prefixes a (time-odd) and e (axial), "
         "as in [[V2]2] or aeV[V2], with a star after a pair that time reversal exchanges ([V2]*, {V2}*) or "
         "relates to another tensor (V2*)");
  }

  // Reads text_[pos_], so callers must have ruled out the end of the text. Control characters and
  // bytes outside ASCII are described instead of printed, since a single byte of a multi-byte
  // character would garble the message.
  std::string Unexpected() const {
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    if (c == 'v') return "\"v\" is written as a capital V";
    if (c == 'a' || c == 'e') return std::string("\"") + char(c) + "\" goes at the start, before every V";
    if (c < 0x20 || c >= 0x7f) return "a character that is no part of a Jahn symbol";
    return std::string("\"") + char(c) + "\" is no part of a Jahn symbol";
  }

  // Digits after an optional ^, or superscript digits; 0 when there are none.
  int Power() {
    // Superscript digits are matched as whole strings because they take several bytes each, and
    // not equally many: in UTF-8 the digits 1, 2 and 3 take two, the others three. The matched
    // length is what pos_ advances by.
    static const char* const kSuperscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    // After a caret only ordinary digits count; without one, ordinary and superscript digits are
    // both read.
    const bool caret = !AtEnd() && text_[pos_] == '^';
    if (caret) ++pos_;
    int value = 0;
    bool any = false;
    for (;;) {
      int digit = -1;
      std::size_t length = 1;
      if (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        digit = text_[pos_] - '0';
      } else if (!caret) {
        for (int d = 0; d < 10; ++d)
          if (text_.substr(pos_).starts_with(kSuperscripts[d])) digit = d, length = std::string_view(kSuperscripts[d]).size();
      }
      if (digit < 0) break;
      value = value * 10 + digit;
      // Checked after every digit, so a long run of digits stops here well before the int could
      // overflow.
      if (value > kMaxTensorRank) FailHere("the power is above " + std::to_string(kMaxTensorRank) + ", the largest rank solved");
      pos_ += length;
      any = true;
    }
    if (caret && !any) FailHere("\"^\" needs a power after it");
    // An explicit zero is refused, which leaves 0 free to mean that no power was written. Atom
    // relies on this to reject a bracket without a power, and Product to read it as 1.
    if (any && value == 0) FailHere("a power is at least 1");
    return any ? value : 0;
  }

  // Reads one V or one bracket and leaves any power after it to the caller. A bracket's content is
  // read by Atom again, not by Product, so it holds a single factor and its power.
  Part Atom() {
    if (AtEnd()) FailHere("a V or a bracket is missing");
    const char c = text_[pos_];
    if (c == 'V') {
      ++pos_;
      return {1, {}, "V"};
    }
    if (c != '[' && c != '{') FailHere(Unexpected());
    const bool symmetric = c == '[';
    const char close = symmetric ? ']' : '}';
    // Each bracket at least doubles the rank, so no symbol of a rank solved
    // nests deeper; stopping here also bounds the recursion.
    if (++depth_ > kMaxBracketDepth)
      FailHere("brackets nest more than " + std::to_string(kMaxBracketDepth) + " deep, which takes the rank above " +
               std::to_string(kMaxTensorRank) + ", the largest rank solved");
    ++pos_;
    const Part inner = Atom();
    --depth_;
    if (!AtEnd() && text_[pos_] == '*')
      FailHere("a star marks a pair of the tensor's own indices, [V2]*, {V2}* or V2*, not one inside a bracket");
    const int n = Power();
    // Catches both a missing power (0) and an explicit 1: a square or higher is needed for there
    // to be copies to exchange.
    if (n < 2) FailHere(std::string("a bracket holds one factor and its power, 2 or more, as in ") +
                        (symmetric ? "[V2] or [[V2]2]" : "{V2}"));
    if (AtEnd() || text_[pos_] != close)
      FailHere(AtEnd() ? std::string("\"") + close + "\" is missing"
                       : std::string("a bracket holds one factor and its power, so \"") + close + "\" belongs here");
    ++pos_;
    Part out;
    // Each copy brings the inner factor's own generators, shifted to its place. The rank is
    // checked before the exchanges between copies are built.
    for (int copy = 0; copy < n; ++copy) Append(out, inner);
    if (out.rank > kMaxTensorRank) FailRank(out.rank);
    // Exchanging neighbouring copies generates every permutation of them.
    for (int copy = 0; copy + 1 < n; ++copy) {
      // Exchanges two whole copies, index by index. For [[V2]2] the copies give the swaps within 0
      // 1 and within 2 3, and this adds {2, 3, 0, 1}. Braces give each neighbour exchange the sign
      // -1, so an odd permutation of the copies changes the sign and an even one does not.
      SignedPermutation swap = IdentityPermutation(out.rank);
      swap.sign = symmetric ? 1 : -1;
      for (int k = 0; k < inner.rank; ++k)
        std::swap(swap.image[std::size_t(copy * inner.rank + k)], swap.image[std::size_t((copy + 1) * inner.rank + k)]);
      out.generators.push_back(swap);
    }
    // Rebuilt from the parsed pieces rather than copied, so "[V^2]" and its superscript spelling
    // both become "[V2]". Product compares this text to recognise a pair that may take a star.
    out.text = std::string(1, c) + inner.text + std::to_string(n) + close;
    return out;
  }

  // Reads factors side by side. Called only for the outermost level, so all.rank is the absolute
  // position of the next factor's first index.
  Part Product() {
    Part all;
    while (!AtEnd() && (text_[pos_] == 'V' || text_[pos_] == '[' || text_[pos_] == '{')) {
      const Part factor = Atom();
      const int n = std::max(1, Power());
      Part copies;
      // A power outside brackets only repeats the factor: V2 has two independent indices, whereas
      // [V2] also gains their exchange.
      for (int copy = 0; copy < n; ++copy) Append(copies, factor);
      // Append has joined the texts of the copies, as "VV"; the power notation replaces that with
      // "V2". A factor without a power keeps its own text.
      if (n > 1) copies.text = (factor.text == "V" ? "V" : factor.text) + std::to_string(n);
      if (!AtEnd() && text_[pos_] == '*') {
        // Either one bracketed pair without a further power, or V to the power 2. "VV*" is
        // refused, because the star there follows a single V.
        const bool square = n == 1 && (factor.text == "[V2]" || factor.text == "{V2}");
        if (!square && !(n == 2 && factor.text == "V"))
          FailHere("a star marks a pair of vector indices: [V2]*, {V2}* or V2*");
        ++pos_;
        // The pair's own symmetry gives way to what time reversal does to it.
        if (square) starred_.emplace_back(all.rank, factor.text == "[V2]" ? 1 : -1), copies.generators.clear();
        else relates_ = true;
        copies.text += "*";
      }
      // Must come before the Append: the total is tested while `all` still has the rank of the
      // factors already accepted.
      if (all.rank + copies.rank > kMaxTensorRank) FailRank(all.rank + copies.rank);
      Append(all, copies);
    }
    // Reached without a factor only when the first character starts none, and Parse has already
    // ruled out the end of the text, so Unexpected has a character to read.
    if (all.rank == 0) FailHere(Unexpected());
    return all;
  }

  [[noreturn]] void FailRank(int rank) const {
    FailHere("its rank reaches " + std::to_string(rank) + ", above " + std::to_string(kMaxTensorRank) +
             ", the largest rank solved");
  }

  static constexpr int kMaxBracketDepth = 3;  // [[[V2]2]2] has rank 8
  static_assert(1 << kMaxBracketDepth == kMaxTensorRank);

  std::string_view text_;
  // Byte offset of the next unread character; everything before it has been accepted.
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::vector<std::pair<int, int>> starred_;  // [V2]* and {V2}*: the first position of the pair, the sign
  bool relates_ = false;                      // V2*
};

// Takes positions counted from 1, as the form writes them, and exchanges first[i] with second[i].
// The lists must be equally long, share no position and stay within the rank, all of which
// ParseTensorForm checks. 12:34 in rank 4 gives {2, 3, 0, 1}.
SignedPermutation ExchangePermutation(const std::vector<int>& first, const std::vector<int>& second, int rank) {
  SignedPermutation p = IdentityPermutation(rank);
  for (std::size_t i = 0; i < first.size(); ++i)
    std::swap(p.image[std::size_t(first[i] - 1)], p.image[std::size_t(second[i] - 1)]);
  return p;
}

// Each character is one position. The bound by the rank is not tested here, since sym= may stand
// before rank= in the form.
std::vector<int> ParsePositions(std::string_view digits, std::string_view form) {
  std::vector<int> positions;
  for (char c : digits) {
    if (c < '1' || c > '9') FailForm(form, "sym= takes index positions 1 to 9, as in sym=23 or sym=12:34");
    positions.push_back(c - '0');
  }
  return positions;
}

}  // namespace

// Both factors must have the same rank. Order matters: q = {1, 0, 2} and p = {0, 2, 1} give {2, 0,
// 1}, while p q gives {1, 2, 0}.
SignedPermutation operator*(const SignedPermutation& q, const SignedPermutation& p) {
  // (q p)(I)[k] = p(I)[q.image[k]] = I[p.image[q.image[k]]].
  SignedPermutation r;
  r.sign = q.sign * p.sign;
  r.image.resize(q.image.size());
  for (std::size_t k = 0; k < q.image.size(); ++k) r.image[k] = p.image[std::size_t(q.image[k])];
  return r;
}

SignedPermutation IdentityPermutation(int rank) {
  SignedPermutation p;
  p.image.resize(std::size_t(rank));
  std::iota(p.image.begin(), p.image.end(), 0);
  return p;
}

// The length test comes first, so an edit distance is computed only for names of equal length.
// Returns the list's own entry, or null when no name matches.
const TensorPreset* FindTensorPreset(std::string_view name) {
  for (const auto& p : TensorPresetList)
    if (name.size() == std::string_view(p.name).size() && EditDistance(name, p.name) == 0) return &p;
  return nullptr;
}

const TensorAlias* FindTensorAlias(std::string_view name) {
  for (const auto& a : TensorAliasList)
    if (name.size() == std::string_view(a.name).size() && EditDistance(name, a.name) == 0) return &a;
  return nullptr;
}

TensorType ParseJahnSymbol(std::string_view symbol) { return JahnParser(symbol).Parse(); }

// Items may come in any order, so exchanges are collected first and turned into permutations once
// the rank is known.
TensorType ParseTensorForm(std::string_view form) {
  TensorType type;
  type.name = std::string(form);
  bool have_rank = false, have_parity = false;
  std::vector<std::pair<std::vector<int>, std::vector<int>>> exchanges;
  std::size_t start = 0;
  // The bound is inclusive so that an empty last item is still seen: after a trailing comma start
  // equals the size, and the item is refused as empty. So is an empty form.
  while (start <= form.size()) {
    const std::size_t comma = std::min(form.find(',', start), form.size());
    const std::string_view item = form.substr(start, comma - start);
    start = comma + 1;
    if (item.starts_with("rank=")) {
      if (have_rank) FailForm(form, "rank= is given twice");
      const std::string_view digits = item.substr(5);
      int rank = 0;
      // At most two digits pass, so std::stoi can neither throw nor overflow. Rank 0, a scalar, is
      // allowed here, although a Jahn symbol needs at least one V.
      const bool digits_only = !digits.empty() && digits.size() <= 2 &&
                               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (digits_only) rank = std::stoi(std::string(digits));
      if (!digits_only || rank > kMaxTensorRank)
        FailForm(form, "the rank is a whole number from 0 to " + std::to_string(kMaxTensorRank));
      type.rank = rank;
      have_rank = true;
    } else if (item == "polar" || item == "axial") {
      if (have_parity) FailForm(form, "polar or axial is given twice");
      type.axial = item == "axial";
      have_parity = true;
    } else if (item.starts_with("sym=")) {
      const std::string_view value = item.substr(4);
      const std::size_t colon = value.find(':');
      std::vector<int> first, second;
      if (colon == std::string_view::npos) {
        if (value.size() != 2) FailForm(form, "sym= takes two index positions, as in sym=23, or two pairs, as in sym=12:34");
        first = ParsePositions(value.substr(0, 1), form);
        second = ParsePositions(value.substr(1), form);
      } else {
        first = ParsePositions(value.substr(0, colon), form);
        second = ParsePositions(value.substr(colon + 1), form);
        if (first.empty() || first.size() != second.size())
          FailForm(form, "sym=A:B exchanges two groups of index positions of the same size, as in sym=12:34");
      }
      // A repeated position would not give an exchange: 12:23 would swap twice through position 2
      // and produce the cycle {1, 2, 0}. Sorting both groups together also catches a repeat within
      // one group, and sym=22.
      std::vector<int> all = first;
      all.insert(all.end(), second.begin(), second.end());
      std::sort(all.begin(), all.end());
      if (std::adjacent_find(all.begin(), all.end()) != all.end())
        FailForm(form, "sym=" + std::string(value) + " names an index position twice");
      exchanges.emplace_back(std::move(first), std::move(second));
    } else {
      FailForm(form, item.empty() ? std::string("an item is empty") : Quoted(item) + " is no item of it");
    }
  }
  if (!have_rank) FailForm(form, "rank= is missing");
  for (const auto& [first, second] : exchanges) {
    for (const auto* positions : {&first, &second})
      for (int p : *positions)
        if (p > type.rank)
          FailForm(form, "index position " + std::to_string(p) + " is past the rank " + std::to_string(type.rank));
    type.symmetries.push_back(ExchangePermutation(first, second, type.rank));
  }
  // sym=12 and sym=21 give the same permutation, so only one of them is kept.
  type.symmetries = Distinct(type.symmetries, type.rank);
  // The form has no item for time reversal, so the indices keep their places under it.
  type.time_reversal = IdentityPermutation(type.rank);
  return type;
}

// Tries the closest kind of match first: a word of a preset's title exactly, then a near preset
// name, then a title word one slip away. Returns an empty string when nothing fits or the text is
// too long to be a mistyped name.
std::string TensorTypeHint(std::string_view text) {
  if (text.size() > kLongestMistypedName) return {};
  // Other names of a property: the words of the title of one preset alone
  // (stiffness, dielectric, Pockels), each with its preset.
  std::vector<std::pair<std::string, const TensorPreset*>> words;
  for (const auto& p : TensorPresetList) {
    const std::string_view title = p.title;
    // Cuts the title at spaces and punctuation. Neighbouring separators give empty pieces, which
    // the minimum of five characters drops along with short words.
    for (std::size_t start = 0; start < title.size();) {
      const std::size_t end = std::min(title.find_first_of(" (),=/", start), title.size());
      if (end - start >= 5) words.emplace_back(title.substr(start, end - start), &p);
      start = end + 1;
    }
  }
  std::erase_if(words, [&](const auto& w) {
    return std::any_of(words.begin(), words.end(),
                       [&](const auto& v) { return EditDistance(v.first, w.first) == 0 && v.second != w.second; });
  });
  const auto other_name = [](const TensorPreset& p) {
    return "did you mean " + std::string(p.name) + "? the preset of " + p.title;
  };
  for (const auto& [word, preset] : words)
    if (EditDistance(text, word) == 0) return other_name(*preset);
  std::vector<std::string> names;
  for (const auto& p : TensorPresetList) names.emplace_back(p.name);
  if (std::string hint = DidYouMean(text, names); !hint.empty()) return hint;
  std::vector<std::string> title_words;
  for (const auto& w : words) title_words.push_back(w.first);
  // One slip from another name; two would make "polar" the "power" of Seebeck.
  const std::vector<std::string> near = NearestNames(text, title_words);
  if (near.size() != 1 || EditDistance(text, near[0]) > 1) return {};
  for (const auto& [word, preset] : words)
    if (word == near[0]) return other_name(*preset);
  return {};
}

// The order of the tests decides how text is read: a preset or alias name wins over both
// notations, and an equals sign is looked for before V or a bracket, so a mistyped general form
// gets that parser's message.
TensorType GetTensorType(std::string_view text) {
  const TensorAlias* alias = FindTensorAlias(text);
  if (const auto* preset = FindTensorPreset(alias ? alias->preset : text)) {
    // The parser names the type after the Jahn symbol, so the name is replaced by the preset's. An
    // alias leads to the same preset and is kept in the type beside it.
    TensorType type = ParseJahnSymbol(preset->jahn);
    type.name = preset->name;
    type.symbol = preset->symbol;
    type.preset = preset;
    type.alias = alias;
    return type;
  }
  if (text.find('=') != std::string_view::npos) return ParseTensorForm(text);
  if (text.find_first_of("V[{") != std::string_view::npos) return ParseJahnSymbol(text);
  const std::string hint = TensorTypeHint(text);
  if (!hint.empty()) Fail(Quoted(text) + " is not a tensor type (" + hint + ")");
  std::string presets;
  for (const auto& p : TensorPresetList) presets += std::string(presets.empty() ? "" : ", ") + p.name;
  Fail(Quoted(text) + " is not a tensor type: no preset has that name; a type is a preset (" + presets +
       "), a Jahn symbol such as V[V2] or [[V2]2], or a general form rank=N[,polar|axial][,sym=IJ|sym=IJ:KL]..., "
       "as in rank=3,polar,sym=23");
}

// Closes the generators under multiplication, starting from the identity, which stays first.
// Inverses need no separate step because the group is finite. [V2] gives 2 elements and [[V2]2]
// gives 8.
std::vector<SignedPermutation> IndexSymmetryGroup(const TensorType& type) {
  std::vector<SignedPermutation> all{IdentityPermutation(type.rank)};
  std::set<std::pair<std::vector<int>, int>> seen{{all.front().image, 1}};
  // The list grows while it is walked, hence the index instead of iterators, which push_back could
  // invalidate. The loop ends once products bring nothing new. Image and sign are compared
  // together, so one permutation with both signs counts as two elements.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (const SignedPermutation& g : type.symmetries) {
      SignedPermutation product = g * all[i];
      if (seen.insert({product.image, product.sign}).second) all.push_back(std::move(product));
    }
  return all;
}

// Writes only the generators, not the whole group. With symbol d, V[V2] has the generator {0, 2,
// 1} and reads "rank 3, polar, d_ijk = d_ikj"; a negative sign puts a minus before the component.
std::string DescribeTensorType(const TensorType& type) {
  std::string text = "rank " + std::to_string(type.rank) + (type.axial ? ", axial" : ", polar");
  if (type.time_odd) text += ", time-odd";
  const std::string letters = std::string(kLetters).substr(0, std::size_t(type.rank));
  const auto component = [&](const SignedPermutation& p) {
    std::string permuted;
    for (int i : p.image) permuted += letters[std::size_t(i)];
    return (p.sign < 0 ? "-" : "") + type.symbol + "_" + permuted;
  };
  if (!type.symmetries.empty()) {
    text += ", " + type.symbol + "_" + letters;
    for (const auto& p : type.symmetries) text += " = " + component(p);
  }
  if (type.time_reversal != IdentityPermutation(type.rank))
    text += ", time reversal takes " + type.symbol + "_" + letters + " to " + component(type.time_reversal);
  if (type.time_reversal_relates) text += ", time reversal takes it to another tensor";
  return text;
}

}  // namespace ombrivax
