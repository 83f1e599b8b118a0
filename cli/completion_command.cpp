// completion: the bash completion script of ombrivax-cli, written from the
// program's own tables, so that it knows every command, option and name the
// program knows. Its words come from two places:
//   - the commands table: the names, each command's parameters with the
//     words their values take ("tables|components") or their placeholders,
//     and from each synopsis the placeholders of the arguments in order
//     ("TYPE GROUP...": a placeholder with "..." repeats);
//   - kPlaceholderWords below: the words a placeholder stands for.
// A new command needs nothing here; a new placeholder with words of its own
// needs one row.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.hpp"
#include "commands/command.hpp"
#include "cli/completion.hpp"
#include "core/error.hpp"
#include "groups/groupname.hpp"
#include "groups/limitgroup.hpp"
#include "magnetic/magneticgroup.hpp"
#include "groups/pointgroup.hpp"
#include "numerical/surface.hpp"
#include "tensors/tensor.hpp"

namespace ombrivax::cli {

using namespace commands;

namespace {

using Words = std::vector<std::string>;

template <class Row, std::size_t N>
Words Column(const Row (&table)[N], const char* Row::*column) {
  Words words;
  for (const Row& row : table) words.emplace_back(row.*column);
  return words;
}

// The 32 classes in their settings, the magnetic groups of each, the other
// names a group may be given in one word (Schoenflies symbols, old symbols)
// and the limit groups in ASCII.
Words GroupSymbols() {
  Words words = Column(PointGroupList, &PointGroupSymbol::symbol);
  auto add = [&words](const std::string& word) {
    if (!word.empty() && word.find(' ') == std::string::npos &&
        std::find(words.begin(), words.end(), word) == words.end())
      words.push_back(word);
  };
  for (const MagneticPointGroup& group : MagneticGroupSettings()) add(group.symbol);
  for (const GroupNameAlias& alias : GroupNameAliasList) add(alias.name);
  for (const LimitGroupSymbol& group : LimitGroupList) add(group.ascii);
  return words;
}

struct PlaceholderWords {
  const char* placeholder;
  Words (*words)();
};

const PlaceholderWords kPlaceholderWords[] = {
    {"DIRECTION", [] { return Column(AxisDirectionList, &AxisDirection::label); }},
    {"ELEMENT",   [] { return Column(SymmetryElementList, &SymmetryElement::label); }},
    {"TYPE",      [] { return Column(TensorPresetList, &TensorPreset::name); }},
    {"GROUP",     [] { return GroupSymbols(); }},
    {"G",         [] { return GroupSymbols(); }},  // species G F...
    {"F",         [] { return GroupSymbols(); }},
    {"PROPERTY",  [] { return Column(SurfacePropertyList, &SurfacePropertyName::name); }},
};

// FILE completes with file names.
constexpr std::string_view kFilePlaceholder = "FILE";

// DIRECTION, FILE, R1: capitals, then capitals and digits.
bool IsPlaceholder(std::string_view word) {
  return !word.empty() && word[0] >= 'A' && word[0] <= 'Z' &&
         word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
}

// The words of a synopsis without brackets and parentheses.
Words Tokens(std::string_view synopsis) {
  Words tokens;
  std::string token;
  for (char c : synopsis) {
    if (c == ' ' || c == '[' || c == ']' || c == '(' || c == ')') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// What an argument or an option's value completes with: "file" or words.
struct Completion {
  bool files = false;
  Words words;
};

Completion CompletionOf(const std::string& token) {
  Completion c;
  std::string name = token;
  if (name.ends_with("...")) name.resize(name.size() - 3);
  if (name == kFilePlaceholder) {
    c.files = true;
  } else if (IsPlaceholder(name)) {
    for (const auto& row : kPlaceholderWords)
      if (name == row.placeholder) c.words = row.words();
  } else {
    // Literal words, one or several: "bash", "cubic|hexagonal".
    for (std::size_t start = 0;;) {
      const std::size_t bar = name.find('|', start);
      c.words.push_back(name.substr(start, bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  return c;
}

struct Option {
  std::string name;
  bool takes_value = false;
  Completion value;
};

struct CommandWords {
  std::string name;
  std::vector<Option> options;
  // Per argument position, the completions of the synopsis's alternatives
  // ("KEY ... | SYMBOL ..."); the last repeats when it ends in "...".
  std::vector<Completion> arguments;
  bool last_repeats = false;
};

CommandWords Analyse(const Command& command) {
  CommandWords out;
  out.name = command.name;
  for (const Parameter& p : command.parameters) {
    Option option;
    option.name = OptionName(p);
    option.takes_value = p.kind != ParameterKind::kFlag;
    const char* token = p.choices ? p.choices : p.value;
    if (option.takes_value && token && *token) option.value = CompletionOf(token);
    out.options.push_back(option);
  }
  const auto takes_value = [&command](const std::string& name) {
    for (const Parameter& p : command.parameters)
      if (name == OptionName(p)) return p.kind != ParameterKind::kFlag;
    return false;
  };
  const Words tokens = Tokens(command.synopsis);
  std::size_t position = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {  // tokens[0] is the name
    const std::string& t = tokens[i];
    if (t == "..." || (t == out.name && tokens[i - 1] == "|")) {
      // "[--tensor TYPE]...", an option given again; "| group --allows": the
      // name that starts another form
    } else if (t == "|") {
      position = 0;  // another form of the arguments
    } else if (t.size() > 1 && t[0] == '-') {
      if (takes_value(t)) ++i;  // its value is no argument
    } else {
      if (out.arguments.size() <= position) out.arguments.emplace_back();
      const Completion c = CompletionOf(t);
      Completion& at = out.arguments[position];
      at.files = at.files || c.files;
      at.words.insert(at.words.end(), c.words.begin(), c.words.end());
      if (t.ends_with("...")) out.last_repeats = true;
      ++position;
    }
  }
  Option help;
  help.name = "--help";
  out.options.push_back(help);
  return out;
}

std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// A bash word in single quotes.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// The case branch that yields a completion: words, or files.
std::string Yield(const Completion& c) {
  if (c.files) return "_ombrivax_cli_files";
  return "_ombrivax_cli_reply " + Quoted(Joined(c.words));
}

}  // namespace

std::string BashCompletionScript() {
  std::vector<CommandWords> commands;
  for (const Command* command : CliCommands()) commands.push_back(Analyse(*command));

  std::string names;
  for (const CommandWords& c : commands) names += c.name + " ";
  names += "--help --help-all --version";

  std::string options, values, arguments;
  for (const CommandWords& c : commands) {
    Words option_names;
    for (const Option& o : c.options) {
      option_names.push_back(o.name);
      if (o.takes_value) values += "    " + Quoted(c.name + " " + o.name) + ") " + Yield(o.value) + "; return ;;\n";
    }
    options += "    " + Quoted(c.name) + ") _ombrivax_cli_reply " + Quoted(Joined(option_names)) + " ;;\n";
    for (std::size_t k = 0; k < c.arguments.size(); ++k) {
      const bool repeats = c.last_repeats && k + 1 == c.arguments.size();
      const std::string at = c.name + ":" + std::to_string(k + 1);
      arguments += "    " + Quoted(at) + (repeats ? "|" + Quoted(c.name + ":") + "*" : "") + ") " +
                   Yield(c.arguments[k]) + " ;;\n";
    }
  }

  std::string script =
      "# Bash completion for ombrivax-cli: commands, options, their values and the\n"
      "# names its arguments take. Written by `ombrivax-cli completion bash` from the\n"
      "# program's own tables; write it anew rather than edit it.\n"
      "\n"
      "# Offers the words (one string) that begin with the current word, quoted\n"
      "# for where the word stands: unquoted 3+(2) comes as 3+\\(2\\) and 4/mm'm'\n"
      "# as 4/mm\\'m\\'; after an opening double quote as 4/mm'm' (only \\ \" $ `\n"
      "# take a backslash there); after a single quote as 4/mm'\\''m'\\'' (a prime\n"
      "# closes the quotes, is given escaped and opens them again). Readline puts\n"
      "# the reply after the opening quote and closes it.\n"
      "_ombrivax_cli_reply() {\n"
      "  local quote= plain=${cur//\\\\/} word words quoted\n"
      "  case $cur in\n"
      "    \\\"*) quote=\\\" plain=${cur:1} ;;\n"
      "    \\'*) quote=\\' plain=${cur:1} ;;\n"
      "  esac\n"
      "  read -ra words <<<\"$1\"\n"
      "  COMPREPLY=()\n"
      "  for word in \"${words[@]}\"; do\n"
      "    [[ $word == \"$plain\"* ]] || continue\n"
      "    case $quote in\n"
      "      \\\") quoted=${word//\\\\/\\\\\\\\} quoted=${quoted//\\\"/\\\\\\\"}\n"
      "          quoted=${quoted//\\$/\\\\\\$} quoted=${quoted//\\`/\\\\\\`} ;;\n"
      "      \\') quoted=${word//\\'/\\'\\\\\\'\\'} ;;\n"
      "      *) printf -v quoted %q \"$word\" ;;\n"
      "    esac\n"
      "    COMPREPLY+=(\"$quoted\")\n"
      "  done\n"
      "}\n"
      "\n"
      "_ombrivax_cli_files() {\n"
      "  compopt -o filenames 2>/dev/null\n"
      "  local IFS=$'\\n'\n"
      "  COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "}\n"
      "\n"
      "_ombrivax_cli() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "  if ((COMP_CWORD == 1)); then\n"
      "    _ombrivax_cli_reply " + Quoted(names) + "\n"
      "    return\n"
      "  fi\n"
      "  local command=${COMP_WORDS[1]}\n"
      "  case \"$command $prev\" in\n" + values +
      "  esac\n"
      "  # An option, unless it is a negative direction such as -111.\n"
      "  if [[ $cur == -* && $cur != -[0-9]* ]]; then\n"
      "    case \"$command\" in\n" + options +
      "    esac\n"
      "    return\n"
      "  fi\n"
      "  # The place of the current word among the arguments: options and their\n"
      "  # values do not count.\n"
      "  local i n=0 word\n"
      "  for ((i = 2; i < COMP_CWORD; i++)); do\n"
      "    word=${COMP_WORDS[i]}\n"
      "    if [[ $word == -* && $word != -[0-9]* ]]; then\n"
      "      case \"$command $word\" in\n" + [&] {
        std::string skip;
        for (const CommandWords& c : commands)
          for (const Option& o : c.options)
            if (o.takes_value) skip += "        " + Quoted(c.name + " " + o.name) + ") ((i++)) ;;\n";
        return skip;
      }() +
      "      esac\n"
      "    else\n"
      "      ((n++))\n"
      "    fi\n"
      "  done\n"
      "  case \"$command:$((n + 1))\" in\n" + arguments +
      "  esac\n"
      "}\n"
      "\n"
      "complete -F _ombrivax_cli ombrivax-cli\n";
  return script;
}

namespace {

int RunCompletion(const Args& args) {
  const std::string& shell = args.positional[0];
  if (shell != "bash") throw UsageError("no completion for the shell '" + Abbreviated(shell) + "' (bash is known)");
  WriteOut(BashCompletionScript());
  return 0;
}

const Command kCompletionCommand = {
    "completion",
    "completion bash",
    "Prints the bash completion script of ombrivax-cli (commands, options, tensor types, group symbols,\n"
    "directions and elements), made from the program's own tables. The installed program has it in\n"
    "bash-completion's folder; to try it in a shell:  source <(ombrivax-cli completion bash)\n",
    {}, 1, 1, RunCompletion};

}  // namespace

std::vector<const Command*> CliCommands() {
  std::vector<const Command*> all(Commands().begin(), Commands().end());
  all.push_back(&kCompletionCommand);
  return all;
}

}  // namespace ombrivax::cli
