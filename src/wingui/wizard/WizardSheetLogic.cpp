// The wizard sheet's actions over the project model (see WizardSheetLogic.h).
#include "wingui/wizard/WizardSheetLogic.h"

#include <string_view>

#include "drawing/services/FileIni.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/wizard/WizardNavigation.h"

namespace wingui {

// The project model reads the Expert mode default from the file the shell keeps its settings in.
static_assert(std::string_view(wing::kUserSettingsFile) == std::string_view(kSettingsFileName));

WizardLogic::WizardLogic(CProgetto& project) : project_(project) { Activated(); }

int WizardLogic::Go(int target) {
  if (target < 0 || target >= wing::kPageCount) return project_.PaginaAttiva;
  project_.CambiaPagina(target);
  ShowRefusal();
  Activated();
  return project_.PaginaAttiva;
}

int WizardLogic::Next() { return Go(project_.PaginaAttiva + 1); }
int WizardLogic::Back() { return Go(project_.PaginaAttiva - 1); }

int WizardLogic::ActiveButtons() const {
  const int page = project_.PaginaAttiva;
  return page >= 0 && page < wing::kPageCount ? WizardPages()[page].buttons : 0;
}

void WizardLogic::SetPageModified(int page, int flag) {
  if (page < 0 || page >= wing::kPageCount) return;
  project_.pageModified_[page] = flag;
  if (flag == 1) project_.Modificato = 1;
}

void WizardLogic::SetExpertMode(int on) {
  project_.ExpertMode = on ? 1 : 0;
  // Read first so that the other per-user settings in the same file survive the write.
  const std::filesystem::path file = app::UserSettingsPath();
  CFileIni ini;
  ini.Load(file);
  ini.WriteInt("Navigazione", "ExpertMode", project_.ExpertMode);
  // A settings file that cannot be written only loses the default of the next new project; the
  // project itself keeps the flag and saves it with its own folder.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  ini.Save(file);
}

int WizardLogic::SalvaDatiAttuali() { return project_.Salva(); }

int WizardLogic::ConfermaUscita() {
  const int close = project_.ConfermaUscita();
  Activated();
  return close;
}

// The page reached sets the status bar's colour.
void WizardLogic::Activated() {
  const int page = project_.PaginaAttiva;
  if (page >= 0 && page < wing::kPageCount) project_.Passo = WizardPages()[page].colore;
}

// The model hands back a refused change as a text id (and its argument); the user sees it here.
void WizardLogic::ShowRefusal() {
  const int id = project_.UltimoMessaggio;
  if (id == 0) return;
  std::vector<platform::FormatArg> args;
  if (!project_.lastArgument_.empty()) args.emplace_back(project_.lastArgument_);
  platform::ShowMessage(platform::FormatString(id, args), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Information);
}

}  // namespace wingui
