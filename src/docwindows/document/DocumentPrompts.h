// The questions a document asks the user while it saves: the Save file dialog. The program shows
// the toolkit's dialog; a test replaces it with an answer of its own. The save question itself
// goes through the message sink (Yes, No, Cancel).
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace docwindows {

// The Save file dialog: proposed name, default extension (".kw1"), filter as
// "text|pattern||"; read-only box hidden, overwrite prompted. nullopt on Cancel.
using SaveFileDialog = std::function<std::optional<std::string>(
    const std::string& proposedName, const std::string& defaultExtension, const std::string& filter)>;
// The Open file dialog: the filter as "text|pattern|text|pattern||". nullopt on Cancel.
using OpenFileDialog = std::function<std::optional<std::string>(const std::string& filter)>;

struct DocumentPrompts {
  SaveFileDialog askSavePath;
  OpenFileDialog askOpenPath;
};

// The prompts in force; the toolkit's dialogs unless a test set others.
DocumentPrompts& GetDocumentPrompts();
// Puts the toolkit's dialogs back.
void ResetDocumentPrompts();
// Where the toolkit's Open dialog starts: the folder of the last file opened in this run, at first
// (or when that folder went away) the program's documents folder.
std::filesystem::path OpenStartFolder();

// The name a document is saved under, from the name chosen in the Save file dialog: kept when it
// ends in the document's own extension (".kw1", ".kw2", in any case), refused with a message
// naming it when it ends in the extension of another kind of the program's files (a drawing saved
// as ".kw2" would open as nothing), and given the own extension after any other ending.
// ownKindText says what the document is saved as ("drawings are saved as '.kw1' files").
std::optional<std::string> SaveNameFor(const std::string& chosen, const std::string& ownExtension,
                                       const std::string& ownKindText);

// The Save file dialog (askSavePath) from proposed, then the chosen name through SaveNameFor;
// nullopt on Cancel and after SaveNameFor's message.
std::optional<std::string> AskSaveName(const std::string& proposed, const std::string& ownExtension,
                                       const std::string& filter, const std::string& ownKindText);

// The save question of a document with unsaved changes, named by its file name (its title while
// it has no path): Yes runs save and answers its result, No answers true, Cancel false.
bool AskToSaveChanges(const std::string& pathName, const std::string& title, const std::function<bool()>& save);

// "text|pattern|text|pattern||" as the toolkit's filter list ("text (pattern)" entries; the
// patterns of a text are separated by ';').
std::string ToolkitFilter(const std::string& filter);

}  // namespace docwindows
