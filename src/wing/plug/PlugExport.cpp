// The plug export flow (see PlugExport.h): refusals, build, inch scaling, save question, write.
#include "wing/plug/PlugExport.h"

#include "platform/Message.h"
#include "platform/StringIds.h"
#include "wing/project/Progetto.h"

namespace wing {

namespace {

// Millimetres in an inch: a user who works in inches gets a file in inches.
constexpr double kMMPerPollice = 25.4;

// The wait cursor for the life of the object, when the caller gave one.
class Attesa {
 public:
  explicit Attesa(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~Attesa() { Fine(); }
  Attesa(const Attesa&) = delete;
  Attesa& operator=(const Attesa&) = delete;
  void Fine() {
    if (hook_ && on_) hook_(false);
    on_ = false;
  }

 private:
  const std::function<void(bool)>& hook_;
  bool on_ = true;
};

}  // namespace

std::string NomeStlProposto(int type) {
  switch (type) {
    case kStlAlaDestra:
      return "RightWing.stl";
    case kStlAlaSinistra:
      return "LeftWing.stl";
    case kStlAlaIntera:
      return "FullWing.stl";
    default:
      return {};
  }
}

EsitoStl EsportaStlAla(const CProgetto& project, int type, bool inches, const DomandeStl& domande) {
  using platform::MessageAnswer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  if (const int refusal = project.RifiutoAlaIntera(type)) {
    platform::ShowMessage(refusal, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information);
    return EsitoStl::Rifiutato;
  }
  CStlFile wing;
  {
    Attesa wait(domande.attesa);
    std::string why;
    if (!project.CreaStlAla(wing, type, &why)) {
      wait.Fine();
      platform::ShowMessage(CProgetto::TestoStlFallito(why), MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Error);
      return EsitoStl::NonCostruito;
    }
    if (inches) {
      CMatrice3D scale;
      scale.Scale(1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 0);
      wing.m_Parti.Trasforma(scale);
    }
  }
  const std::filesystem::path path = domande.chiediFile ? domande.chiediFile(NomeStlProposto(type))
                                                        : std::filesystem::path();
  if (path.empty()) return EsitoStl::Annullato;
  Attesa wait(domande.attesa);
  // The writer reports a file it cannot create itself.
  return wing.SalvaStl(path) ? EsitoStl::Scritto : EsitoStl::NonScritto;
}

}  // namespace wing
