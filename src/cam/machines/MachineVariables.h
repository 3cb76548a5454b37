// CMachineVariable and CMachineVariableMap: the variables a machine configuration's templates
// name in square brackets ([X], [F]): their text, format ("1.3": at least one digit before the
// point, three after), factor and current value, created in the documented order at reset.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class CMachineConf;

class CMachineVariable {
 public:
  std::string name;
  std::string text;
  int mark = 1;
  std::string format;
  double factor = 1.0;
  double number = 0;
  std::string textValue;
  int valueKind = 0;  // 0 numeric, 1 text
  CMachineConf* owner = nullptr;
};

class CMachineVariableMap {
 public:
  explicit CMachineVariableMap(CMachineConf* owner = nullptr) : owner_(owner) {}
  // The variable of that name (case counts); made, with the owner, when absent and create is set
  // and the map holds fewer than kMaxMachineVariables. Null otherwise.
  CMachineVariable* GetOrAdd(const std::string& name, bool create);
  const CMachineVariable* Find(const std::string& name) const;
  // A definition [NAME|mark|text|format|factor]: the text always, the format and factor when
  // not empty; missing trailing fields leave their members. False when the value is no
  // definition.
  bool SetFormat(const std::string& value);
  // The numeric value (times the owner's unit factor with applyUnitFactor), value kind 0.
  void SetNumber(const std::string& name, double value, bool applyUnitFactor);
  void SetText(const std::string& name, const std::string& text);
  void RemoveAll();
  // The 74 variables of a reset with their default formats.
  void AddDefaults();
  int GetSize() const { return static_cast<int>(order_.size()); }
  // Names in creation order.
  const std::vector<std::string>& Names() const { return order_; }

 private:
  CMachineConf* owner_;
  std::map<std::string, std::unique_ptr<CMachineVariable>> variables_;
  std::vector<std::string> order_;
};
