// The variable table: its default variables and formats, the FORMAT definitions and the values
// the writer gives the variables before it fills a template.
#include "cam/machines/MachineVariables.h"

#include "cam/machines/MachineConf.h"
#include "drawing/values/ModelTolerances.h"

// Keeps each variable once in a map keyed by name, with a second list of names in creation order,
// which Names() and the size limit use. The definition reader, the two value setters and the
// defaults all go through this lookup, so an unknown name is created on first use until the table
// is full, and after that it gets null. The map holds the variables by pointer, so addresses
// handed out stay valid while others are added; RemoveAll ends them, along with any template line
// still pointing at them.
CMachineVariable* CMachineVariableMap::GetOrAdd(const std::string& name, bool create) {
  auto it = variables_.find(name);
  if (it != variables_.end()) return it->second.get();
  if (!create || static_cast<int>(order_.size()) >= kMaxMachineVariables) return nullptr;
  auto v = std::make_unique<CMachineVariable>();
  v->name = name;
  v->owner = owner_;
  CMachineVariable* raw = v.get();
  variables_.emplace(name, std::move(v));
  order_.push_back(name);
  return raw;
}

const CMachineVariable* CMachineVariableMap::Find(const std::string& name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : it->second.get();
}

// Text before '[' is ignored, and without a ']' the rest of the value counts as the definition.
// "[X|1|X|1.3|2]" splits into X, 1, X, 1.3 and 2, while "[X|1|]" empties the text and leaves
// format and factor alone.
bool CMachineVariableMap::SetFormat(const std::string& value) {
  const std::size_t open = value.find('[');
  if (open == std::string::npos) return false;
  const std::size_t close = value.find(']', open + 1);
  const std::string inside = value.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  std::vector<std::string> fields;
  std::size_t from = 0;
  // Empty fields are kept so that positions stay fixed, and at least one field is pushed, which
  // makes fields[0] valid below.
  for (;;) {
    const std::size_t bar = inside.find('|', from);
    fields.push_back(inside.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  if (fields[0].empty()) return false;
  CMachineVariable* v = GetOrAdd(fields[0], true);
  if (!v) return false;
  // fields[1], the mark, is read and left: every variable is marked already.
  if (fields.size() > 2) v->text = fields[2];
  if (fields.size() > 3 && !fields[3].empty()) v->format = fields[3];
  if (fields.size() > 4 && !fields[4].empty()) v->factor = cam::LeadingNumber(fields[4]);
  return true;
}

void CMachineVariableMap::SetNumber(const std::string& name, double value, bool applyUnitFactor) {
  CMachineVariable* v = GetOrAdd(name, true);
  if (!v) return;
  // With a unit factor of 0.5, 10 is stored as 5; without an owner it stays 10. The variable's own
  // factor is not applied here but when a template is filled.
  v->number = applyUnitFactor && owner_ ? value * owner_->unitFactor : value;
  v->valueKind = 0;
}

void CMachineVariableMap::SetText(const std::string& name, const std::string& text) {
  CMachineVariable* v = GetOrAdd(name, true);
  if (!v) return;
  v->textValue = text;
  v->valueKind = 1;
}

void CMachineVariableMap::RemoveAll() {
  variables_.clear();
  order_.clear();
}

void CMachineVariableMap::AddDefaults() {
  static const char* const kCoordinates[] = {"X", "Y", "Z",  "XH", "YH",        "ZH",        "SZ",      "Radius",
                                             "I", "J", "IA", "JA", "ArcStartX", "ArcStartY", "ArcMidX", "ArcMidY"};
  static const char* const kCounters[] = {"S", "F", "FR", "FC", "FP", "N", "T", "TP"};
  static const char* const kTexts[] = {"TOOLDESC", "PATHNAME", "FILENAME", "FILEDIRECTORY", "FILEEXTENSION"};
  static const char* const kExtents[] = {"XMIN", "YMIN",  "ZMIN",  "XMAX",  "YMAX",
                                         "ZMAX", "XSIZE", "YSIZE", "ZSIZE", "ZMATERIAL"};
  auto add = [this](const std::string& name, const char* format) {
    // A variable that already exists only gets its format reset; its place, text, factor and value
    // stay.
    if (CMachineVariable* v = GetOrAdd(name, true)) v->format = format;
  };
  auto addText = [&add](const std::string& name) {
    add(name, "");
    add(name + "U", "");
  };
  for (const char* n : kCoordinates) add(n, "1.3");
  for (const char* n : kCounters) add(n, "1.0");
  for (const char* n : kTexts) addText(n);
  for (const char* n : kExtents) add(n, "1.3");
  addText("TOOLPATHNAME");
  add("AH", "1.3");
  for (const char* n : {"D", "DB", "DBX", "DBY"}) add(n, "1.0");
  for (const char* n : {"CCL", "CCR", "CCO"}) add(n, "1.3");
  addText("COMMENT");
  for (int i = 1; i <= 9; ++i) add("USER" + std::to_string(i), "");
  // A loop of its own puts USER1U to USER9U after USER9, whereas addText places each U name right
  // behind its partner.
  for (int i = 1; i <= 9; ++i) add("USER" + std::to_string(i) + "U", "");
}
