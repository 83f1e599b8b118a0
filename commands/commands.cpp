#include "commands/command.hpp"

namespace ombrivax::commands {

extern const Command kKeyCommand, kTemplateCommand, kCountCommand, kQueryCommand, kReferenceCommand, kExplainCommand,
    kCheckCommand, kTensorCommand, kSymmetrizeCommand, kRotateCommand, kElasticCommand, kDirectionalCommand,
    kGroupCommand, kSubgroupsCommand, kSpeciesCommand, kCharactersCommand, kProductCommand, kDecomposeCommand,
    kCrystalCommand, kSummaryCommand;
#ifdef OMBRIVAX_PICTURES
extern const Command kStereogramCommand, kSurfaceCommand;
#endif

namespace {

const Command* const kCommands[] = {
    &kKeyCommand,        &kTemplateCommand,   &kCountCommand,      &kQueryCommand,      &kReferenceCommand,
    &kExplainCommand,    &kCheckCommand,      &kTensorCommand,     &kSymmetrizeCommand, &kRotateCommand,
    &kElasticCommand,    &kDirectionalCommand, &kGroupCommand,     &kSubgroupsCommand,  &kSpeciesCommand,
    &kCharactersCommand, &kProductCommand,    &kDecomposeCommand,  &kCrystalCommand, &kSummaryCommand,
#ifdef OMBRIVAX_PICTURES
    &kStereogramCommand, &kSurfaceCommand,
#endif
};

}  // namespace

std::span<const Command* const> Commands() { return kCommands; }

}  // namespace ombrivax::commands
