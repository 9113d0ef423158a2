/*
 * Runs one fiscal-config command against a configuration store. RunConfigCommand finds the command
 * in kCommands, checks its argument count and converts every argument to Windows-1250, then hands
 * a Run to the handler. Handlers print through Run::Print, which converts back to UTF-8, and
 * refuse through Run::Refuse. Entries live in the list section as name,model values, each with its
 * own parameter section, and a model's keys come from creating and initializing its driver. Each
 * write is followed by Saved, which turns a failed store write into a refusal.
 */
#include "ConfigTool.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "ConfigTexts.h"
#include "config/CommonParams.h"
#include "config/IPersistentParams.h"
#include "config/ParamKeys.h"
#include "config/PrinterEntries.h"
#include "core/Texts.h"
#include "core/Cp1250Utf8.h"
#include "core/MessageIds.h"
#include "platform/ModuleStrings.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

namespace {

const char kSectionSuffix[] = " Parametry";

// One command's state: its arguments in Windows-1250 and what it says.
struct Run {
    // args[0] is the command name, so the first argument is args[1].
    std::vector<CString> args;
    IPersistentParams& store;
    const CPrinterRegistry& registry;
    ConfigOutcome outcome;

    void Print(const CString& cp1250Line) { outcome.out += Utf8FromCp1250(cp1250Line) + "\n"; }
    void Refuse(const std::string& utf8Text)
    {
        // A later refusal replaces the earlier text; the status stays 1.
        outcome.status = 1;
        outcome.error = utf8Text;
    }
};

std::string Formatted(const char* format, const CString& a, const CString& b, const std::string& c)
{
    char text[1024];
    // The first two strings are converted to UTF-8 here, and the third must already be UTF-8;
    // anything past 1023 bytes is cut off.
    std::snprintf(text, sizeof text, format, Utf8FromCp1250(a).c_str(), Utf8FromCp1250(b).c_str(), c.c_str());
    return text;
}

bool IsKnownModel(const CPrinterRegistry& registry, const CString& model)
{
    CStringList names;
    registry.GetModelNames(names);
    // An exact comparison, so model names must match case.
    for (const CString& name : names)
        if (name == model)
            return true;
    return false;
}

// The model's keys, from the parameter set its driver makes (none for a model without one).
std::vector<ParamKey> ModelKeys(const CPrinterRegistry& registry, const CString& model)
{
    IAbstractPrinter* created = nullptr;
    registry.CreatePrinterByName(model, &created);
    // Owns the driver, so it is deleted on every return path.
    std::unique_ptr<IAbstractPrinter> printer(created);
    // A missing driver, a failed initialization or parameters that are not CCommonParams each give
    // no keys.
    if (!printer || printer->Initialize(nullptr, EntryKey(1), nullptr) != kResultOk)
        return {};
    const auto* params = dynamic_cast<const CCommonParams*>(printer->GetParams());
    return params ? params->Keys() : std::vector<ParamKey>{};
}

const char* AcceptedValues(ParamKind kind)
{
    switch (kind) {
    case ParamKind::kFlag: return kFlagValues;
    case ParamKind::kBlockRead: return kBlockReadValues;
    case ParamKind::kMilliseconds: return kMillisecondsValues;
    case ParamKind::kPort: return kPortValues;
    case ParamKind::kMarginRate: return kMarginRateValues;
    case ParamKind::kText: return kTextValues;
    }
    // Reached only for a kind the switch does not list.
    return "";
}

// Example: an entry with key K and model M keeps its values in the section K:M Parametry.
CString SectionOf(const PrinterEntry& entry) { return entry.key + ":" + entry.model + kSectionSuffix; }

bool FindEntry(Run& run, const CString& name, PrinterEntry& entry)
{
    if (CPrinterEntries(run.store).FindByName(name, entry))
        return true;
    run.Refuse(kUnknownNameText + Utf8FromCp1250(name) + ".");
    return false;
}

// The key of the entry's model; refuses an unknown one.
bool FindKey(Run& run, const PrinterEntry& entry, const CString& name, ParamKey& key)
{
    const std::vector<ParamKey> keys = ModelKeys(run.registry, entry.model);
    if (const ParamKey* found = FindParamKey(keys, name)) {
        key = *found;
        return true;
    }
    run.Refuse(Formatted(kUnknownKeyText, entry.model, name, Utf8FromCp1250(entry.model)));
    return false;
}

// Writes are checked: a refused or failed save is never reported as done.
void Saved(Run& run)
{
    // The refusal text is the module's own, converted to UTF-8.
    if (run.store.TakeWriteFailure())
        run.Refuse(Utf8FromCp1250(ModuleString(kMsgConfigNotSaved)));
}

CString CurrentName(IPersistentParams& store)
{
    PrinterEntry current;
    return CPrinterEntries(store).ReadCurrent(current) ? current.name : CString();
}

void List(Run& run)
{
    const CString current = CurrentName(run.store);
    // One tab-separated line per entry, with a * column on the current one; SameName decides the
    // match.
    for (const PrinterEntry& entry : CPrinterEntries(run.store).Scan())
        run.Print(entry.name + "\t" + entry.model + (SameName(entry.name, current) ? "\t*" : ""));
}

void PrintKeys(Run& run, const std::vector<ParamKey>& keys, const PrinterEntry* entry)
{
    for (const ParamKey& key : keys) {
        CString value = key.defaultValue;
        // Without an entry, the defaults are printed and secrets are not masked; with one, the
        // stored value or default is printed and secret keys show kHiddenValue.
        if (entry)
            run.store.ReadCString(SectionOf(*entry), key.name, value, key.defaultValue.c_str());
        run.Print(key.name + "=" + (key.secret && entry ? CString(kHiddenValue) : value));
    }
}

void Show(Run& run)
{
    PrinterEntry entry;
    if (!FindEntry(run, run.args[1], entry))
        return;
    run.Print(entry.name + "\t" + entry.model + (SameName(entry.name, CurrentName(run.store)) ? "\t*" : ""));
    PrintKeys(run, ModelKeys(run.registry, entry.model), &entry);
}

void Models(Run& run)
{
    CStringList names;
    run.registry.GetModelNames(names);
    for (const CString& name : names)
        run.Print(name);
}

void Keys(Run& run)
{
    // Checked first, because ModelKeys returns no keys for an unknown model and the command would
    // print nothing.
    if (!IsKnownModel(run.registry, run.args[1]))
        return run.Refuse(kUnknownModelText + Utf8FromCp1250(run.args[1]) + kModelsHintText);
    PrintKeys(run, ModelKeys(run.registry, run.args[1]), nullptr);
}

const char* AddRefusal(IPersistentParams& store, const CString& name, int32_t& slot)
{
    const CPrinterEntries entries(store);
    PrinterEntry existing;
    // A comma is refused because the list stores each entry as name,model. The checks run in this
    // order, and slot is set only when the third is reached; a slot of 0 there means the list is
    // full.
    if (name.find(',') != CString::npos)
        return kNameWithCommaText;
    if (entries.FindByName(name, existing))
        return kNameExistsText;
    if ((slot = entries.FirstFreeSlot()) == 0)
        return kListFullText;
    return nullptr;
}

void Add(Run& run)
{
    const CString& name = run.args[1];
    const CString& model = run.args[2];
    // An empty name is refused before the model is checked.
    if (name.empty())
        return run.Refuse(kEmptyNameText);
    if (!IsKnownModel(run.registry, model))
        return run.Refuse(kUnknownModelText + Utf8FromCp1250(model) + kModelsHintText);
    int32_t slot = 0;
    if (const char* refusal = AddRefusal(run.store, name, slot))
        return run.Refuse(Utf8FromCp1250(refusal));
    // Example: name Kasa and model M in slot 3 write Kasa,M under EntryKey(3).
    run.store.WriteCString(kPrinterListSection, EntryKey(slot), name + "," + model);
    Saved(run);
}

void Remove(Run& run)
{
    PrinterEntry entry;
    if (!FindEntry(run, run.args[1], entry))
        return;
    // Read before the entry is blanked, so the answer does not depend on the entry being removed;
    // the current number is then reset to 0. The entry's parameter section stays in the store.
    const bool wasCurrent = SameName(entry.name, CurrentName(run.store));
    run.store.WriteText(kPrinterListSection, entry.key, "");
    if (wasCurrent)
        run.store.WriteInt(kPrinterListSection, kCurrentPrinterKey, 0);
    Saved(run);
}

void Select(Run& run)
{
    PrinterEntry entry;
    if (!FindEntry(run, run.args[1], entry))
        return;
    // The current entry is stored by its number, not its name.
    run.store.WriteInt(kPrinterListSection, kCurrentPrinterKey, entry.number);
    Saved(run);
}

void Set(Run& run)
{
    PrinterEntry entry;
    ParamKey key;
    if (!FindEntry(run, run.args[1], entry) || !FindKey(run, entry, run.args[2], key))
        return;
    const CString& value = run.args[3];
    // The value is checked against its key's kind before any write, so a refused set leaves the
    // store as it was.
    if (!IsValidParamValue(key.kind, value))
        return run.Refuse(Formatted(kBadValueText, key.name, value, AcceptedValues(key.kind)));
    run.store.WriteCString(SectionOf(entry), key.name, value);
    Saved(run);
}

void Get(Run& run)
{
    PrinterEntry entry;
    ParamKey key;
    if (!FindEntry(run, run.args[1], entry) || !FindKey(run, entry, run.args[2], key))
        return;
    CString value;
    // A key never written reads as its default.
    run.store.ReadCString(SectionOf(entry), key.name, value, key.defaultValue.c_str());
    run.Print(value);
}

struct Command {
    const char* name;
    // Counts only the arguments after the command name.
    size_t arguments;
    std::function<void(Run&)> run;
};

// name          arguments  what it does
const Command kCommands[] = {
    {"list",      0,         List},
    {"show",      1,         Show},
    {"add",       2,         Add},
    {"remove",    1,         Remove},
    {"select",    1,         Select},
    {"set",       3,         Set},
    {"get",       2,         Get},
    {"models",    0,         Models},
    {"keys",      1,         Keys},
};

ConfigOutcome UsageError(const std::string& text)
{
    ConfigOutcome outcome;
    // Status 2 marks a wrong command line, with nothing run.
    outcome.status = 2;
    outcome.error = text;
    return outcome;
}

// Each argument in Windows-1250; false and the first that has no such form.
bool ToCp1250(const std::vector<std::string>& utf8, std::vector<CString>& cp1250, std::string& bad)
{
    for (const std::string& arg : utf8) {
        // Converted, then converted back: an argument whose round trip differs contains a
        // character with no Windows-1250 form, and text that is not UTF-8 is refused too. The
        // command name goes through this as well.
        cp1250.push_back(Cp1250FromUtf8(arg));
        if (!IsUtf8(arg) || Utf8FromCp1250(cp1250.back()) != arg) {
            bad = arg;
            return false;
        }
    }
    return true;
}

}  // namespace

ConfigOutcome RunConfigCommand(const std::vector<std::string>& args, IPersistentParams& store,
                               const CPrinterRegistry& registry)
{
    if (args.empty())
        return UsageError(kNoCommandText);
    for (const Command& command : kCommands) {
        if (args[0] != command.name)
            continue;
        // The count is checked before conversion, so a wrong count gives status 2 even for text
        // that cannot be converted.
        if (args.size() != command.arguments + 1)
            return UsageError(kWrongArgumentsText + args[0]);
        Run run{{}, store, registry, {}};
        std::string bad;
        if (!ToCp1250(args, run.args, bad)) {
            run.Refuse(kNotCp1250Text + bad);
            return run.outcome;
        }
        // Discards a write failure left from earlier use of the store, so Saved judges only this
        // command's writes.
        store.TakeWriteFailure();
        command.run(run);
        return run.outcome;
    }
    // Reached when no entry in kCommands matches the first argument.
    return UsageError(kUnknownCommandText + args[0]);
}
