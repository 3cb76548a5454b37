// Saving a mold half as an STL file (see MoldSave.h): the button table, the copy's transform and
// the save flow.
#include "wing/mold/MoldSave.h"

#include <numbers>

#include "platform/Message.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "wing/stl/StlFile.h"

namespace wing {

namespace {

// Millimetres in an inch: a user who works in inches gets a file in inches.
constexpr double kMMPerPollice = 25.4;
constexpr const char* kEstensioneStl = ".stl";

constexpr PulsanteStampo kPulsanti[] = {
    {kIdSalvaStampoASinistra, MetaStampo::A, true, "MoldA_Left", "MoldA", platform::kStrSaveMoldALeft, nullptr,
     platform::kStrSaveMoldAFull},
    {kIdSalvaStampoBSinistra, MetaStampo::B, true, "MoldB_Left", "MoldB", platform::kStrSaveMoldBLeft, nullptr,
     platform::kStrSaveMoldBFull},
    {kIdSalvaStampoADestra, MetaStampo::A, false, "MoldA_Right", nullptr, 0,
     "Save Mold A (Cyan) for Right half wing - as a Stl file", 0},
    {kIdSalvaStampoBDestra, MetaStampo::B, false, "MoldB_Right", nullptr, 0,
     "Save Mold B (Green) for Right half wing - as a Stl file", 0},
};

// The wait cursor around the write, off again on every way out.
class Attesa {
 public:
  explicit Attesa(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~Attesa() {
    if (hook_) hook_(false);
  }
  Attesa(const Attesa&) = delete;
  Attesa& operator=(const Attesa&) = delete;

 private:
  const std::function<void(bool)>& hook_;
};

}  // namespace

std::span<const PulsanteStampo> PulsantiStampo() { return kPulsanti; }

const PulsanteStampo* PulsanteStampoDa(int id) {
  for (const PulsanteStampo& b : kPulsanti)
    if (b.id == id) return &b;
  return nullptr;
}

bool PulsanteStampoVisibile(const PulsanteStampo& button, bool fullWing) {
  return !fullWing || button.fullWingName != nullptr;
}

std::string TestoPulsanteStampo(const PulsanteStampo& button, bool fullWing) {
  if (!PulsanteStampoVisibile(button, fullWing)) return {};
  if (fullWing) return platform::LoadString(button.fullWingTextId);
  return button.halfWingTextId != 0 ? platform::LoadString(button.halfWingTextId) : button.halfWingText;
}

std::string NomeStampoProposto(const PulsanteStampo& button, bool fullWing) {
  if (!PulsanteStampoVisibile(button, fullWing)) return {};
  return std::string(fullWing ? button.fullWingName : button.halfWingName) + kEstensioneStl;
}

void PreparaStampoPerFile(const CStlFile& half, MetaStampo which, bool mirrored, bool inches, CStlFile& out) {
  out.m_Parti.Copia(half.m_Parti);
  if (mirrored)
    for (int i = 0; i < out.m_Parti.GetSize(); ++i) out.m_Parti.GetAt(i)->SpecchiaX(true);
  if (which == MetaStampo::B) {
    const CPunto3D centre = out.m_Parti.GetBox().GetCentro();
    CMatrice3D turn;
    turn.RotateAboutPoint(std::numbers::pi, centre.x, centre.y, centre.z, 0);
    out.m_Parti.Trasforma(turn);
  }
  const CBox3D box = out.m_Parti.GetBox();
  CMatrice3D place;
  place.Translate(-box.xmin, -box.ymin, -box.zmin, 0);
  if (inches) place.Scale(1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 0);
  out.m_Parti.Trasforma(place);
}

EsitoStl SalvaStampo(const CStlFile& half, const PulsanteStampo& button, bool fullWing, bool inches,
                     const DomandeStl& domande) {
  if (half.m_Parti.GetNumeroTriangoli() == 0) {
    platform::ShowMessage(platform::kStrMoldHalfEmpty, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return EsitoStl::Rifiutato;
  }
  const std::string proposed = NomeStampoProposto(button, fullWing);
  const std::filesystem::path path = domande.chiediFile ? domande.chiediFile(proposed) : std::filesystem::path();
  if (path.empty()) return EsitoStl::Annullato;
  Attesa wait(domande.attesa);
  CStlFile copy;
  PreparaStampoPerFile(half, button.half, button.mirrored, inches, copy);
  // The writer reports a file it cannot create itself.
  return copy.SalvaStl(path) ? EsitoStl::Scritto : EsitoStl::NonScritto;
}

}  // namespace wing
