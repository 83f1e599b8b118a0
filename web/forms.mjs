// A form per command, made from the commands table: a field for the
// arguments, then one control per parameter (a box for a flag, a list for a
// value with choices, a text field otherwise), each with its help. The form
// gives the words of its command line.
import { SplitWords } from "./words.mjs";

function Element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  e.append(...children);
  return e;
}

function Control(command, p) {
  const id = `p-${command.name}-${p.key}`;
  const label = Element("label", { for: id }, p.option + (p.kind === "flag" ? "" : ` ${p.value}`));
  let input;
  if (p.kind === "flag") input = Element("input", { type: "checkbox", id });
  else if (p.choices && p.kind === "value") {
    input = Element("select", { id }, Element("option", { value: "" }, ""));
    for (const choice of p.choices.split("|")) input.append(Element("option", { value: choice }, choice));
  } else input = Element("input", { type: "text", id, placeholder: p.value });
  input.dataset.key = p.key;
  return Element("div", { class: "parameter" }, label, input, Element("small", {}, p.help));
}

export function MakeForm(command) {
  const form = Element("form", { class: "command-form", "data-command": command.name });
  form.append(Element("p", { class: "synopsis" }, command.synopsis));
  form.append(Element("details", {}, Element("summary", {}, "help"), Element("pre", {}, command.help)));
  if (command.max_positional !== 0) {
    const id = `a-${command.name}`;
    form.append(Element("div", { class: "parameter" }, Element("label", { for: id }, "arguments"),
                        Element("input", { type: "text", id, class: "arguments", placeholder: command.synopsis.split(" ").slice(1).filter((w) => !w.startsWith("[")).join(" ") })));
  }
  for (const p of command.parameters) form.append(Control(command, p));
  form.append(Element("button", { type: "submit" }, `Run ${command.name}`));
  return form;
}

export function FormWords(form, command) {
  const words = [command.name];
  const args = form.querySelector(".arguments");
  if (args) words.push(...SplitWords(args.value));
  for (const p of command.parameters) {
    const input = form.querySelector(`[data-key="${p.key}"]`);
    if (p.kind === "flag") {
      if (input.checked) words.push(p.option);
    } else if (input.value !== "") {
      const values = p.kind === "repeat" ? SplitWords(input.value) : [input.value];
      for (const v of values) words.push(p.option, v);
    }
  }
  return words;
}
