// Helpers of the application-shell tests: a private per-user home for one test (the start-up
// writes a whole folder tree) and the German number locale that must never reach a file.
#pragma once
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <QApplication>

#include "TestSupport.h"

namespace apptest {

// Points HALVANEMOLD_HOME at a fresh folder for the life of the object.
class ScopedHome {
 public:
  explicit ScopedHome(const std::string& hint) : root_(testsupport::FreshDir(hint)) {
    if (const char* old = std::getenv("HALVANEMOLD_HOME")) previous_ = old;
    setenv("HALVANEMOLD_HOME", root_.c_str(), 1);
  }
  ~ScopedHome() {
    if (previous_)
      setenv("HALVANEMOLD_HOME", previous_->c_str(), 1);
    else
      unsetenv("HALVANEMOLD_HOME");
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;
};

// Sets (or, with nullopt, removes) one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (previous_)
      setenv(name_.c_str(), previous_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Switches the C library to de_DE.UTF-8 (decimal comma) for the life of the object; German()
// tells whether the locale exists on this machine.
class ScopedGermanLocale {
 public:
  ScopedGermanLocale() {
    const char* old = std::setlocale(LC_ALL, nullptr);
    previous_ = old ? old : "C";
    german_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~ScopedGermanLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedGermanLocale(const ScopedGermanLocale&) = delete;
  ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;
  bool German() const { return german_; }

 private:
  std::string previous_;
  bool german_ = false;
};

// The one QApplication of the test process (widgets need it; the platform is offscreen).
inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // never destroyed: outlives every widget
  (void)app;
}

// A first member of fixtures that hold widgets as members: the application exists before them,
// also when ctest runs a single test of the process.
struct ApplicationFirst {
  ApplicationFirst() { EnsureApplication(); }
};

}  // namespace apptest
