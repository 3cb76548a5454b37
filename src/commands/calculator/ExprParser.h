// The arithmetic calculator behind every number typed into the CAD and CAM views: one text at a
// time to one double, with 22 functions (trigonometry in degrees), the constants PI and E, user
// variables set by assignment and the answers of earlier evaluations (ANS). Each view owns one
// for its whole life, so its variables and answers carry from one command to the next.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

class CExprParser {
 public:
  CExprParser();
  virtual ~CExprParser() = default;

  // Evaluates text into value. An empty text returns false with no message; an error shows the
  // text, a blank line and the error's line in an error message box and returns false; value is
  // written only on success.
  bool Evaluate(std::string text, double& value);
  // Evaluates text and records (text, result) as the newest answer; errors are thrown as the
  // calculator's error objects and record no answer. Text left after one whole expression ("2 3",
  // "4;5", "2)") is an unexpected character.
  double Compute(const std::string& text);

  // How deep brackets, signs and chained operators may nest in one text.
  static constexpr int kMaxNesting = 1000;

  // "2.0".
  const std::string& Version() const { return version_; }

 private:
  struct AnswerRecord {
    std::string expression;
    double value;
  };

  void SetExpression(const std::string& text);
  void GetToken();
  void ScanNumber(std::size_t start);
  double ParseSum();
  double ParseProduct();
  double ParsePower();
  double ParseModulo();
  double ParsePostfix();
  double ParsePrimary();
  double ParseFunction(const std::string& name);
  double ParseName();
  double CallFunction(const std::string& name, const std::vector<double>& args);
  double Power(double a, double b);
  double Factorial(double x) const;
  double Arrangements(double n, double p) const;
  double Combinations(double n, double p) const;
  void CheckCombinatorial(double n, double p) const;
  double Answer(double n) const;
  int Where() const { return static_cast<int>(position_); }
  // Counts one level of the grammar's recursion for its scope.
  class Nesting {
   public:
    explicit Nesting(CExprParser& parser);
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    CExprParser& parser_;
  };

  double pi_;
  double e_;
  int token_ = 2;
  std::string expression_;
  std::string identifier_;
  std::string warningText_;
  double numberValue_ = 0.0;
  bool warning_ = false;
  bool end_ = false;
  unsigned int position_ = 0;
  std::size_t tokenStart_ = 0;  // where the current token begins; the text's size at its end
  std::vector<std::string> functionNames_;
  std::map<std::string, double> variables_;
  std::deque<AnswerRecord> answers_;
  std::string version_;
  int depth_ = 0;
};
