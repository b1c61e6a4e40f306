#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueBody.h"
#include "toolkit/Alerts.h"
#include "toolkit/Navigation.h"

namespace halvorn::test {

// Records alerts and lets the test answer them.
class FakeAlerts : public AlertPresenter {
 public:
  struct Shown {
    int handle;
    AlertSpec alert;
    std::function<void(int)> answered;
  };
  int present(const AlertSpec& alert, std::function<void(int)> answered) override;
  void dismiss(int handle, int button) override;
  // Answers the newest open alert; false when none is open.
  bool answer(int button);
  const AlertSpec* open() const { return shown.empty() ? nullptr : &shown.back().alert; }
  // The newest open alert, or an empty one when none is open.
  const AlertSpec& top() const {
    static const AlertSpec none;
    return shown.empty() ? none : shown.back().alert;
  }

  std::vector<Shown> shown;  // open alerts, oldest first
  std::vector<AlertSpec> everShown;
  int nextHandle = 1;
};

// A navigation root that records what it was asked to do.
class FakeNavigation : public Navigation {
 public:
  explicit FakeNavigation(QWidget* root = nullptr) : root_(root) {}
  void push(QWidget* screen, bool animated) override {
    stack.emplace_back(screen);
    pushedAnimated.push_back(animated);
  }
  void popToRoot(bool) override {
    ++popsToRoot;
    stack.clear();
  }
  QWidget* visibleScreen() const override { return stack.empty() ? root_ : stack.back().get(); }
  int depth() const override { return static_cast<int>(stack.size()) + 1; }
  void setNavigationBarHidden(bool hidden, bool) override { barHidden = hidden; }

  std::vector<std::unique_ptr<QWidget>> stack;
  std::vector<bool> pushedAnimated;
  int popsToRoot = 0;
  bool barHidden = true;

 private:
  QWidget* root_;
};

// A screen made by a registered factory, remembering what it was asked to show.
class RecordedScreen : public QWidget {
 public:
  RecordedScreen(QString kindOfScreen, QString titleGiven, const CatalogueBody* objectShown)
      : kind(std::move(kindOfScreen)), title(std::move(titleGiven)), object(objectShown) {}
  QString kind;
  QString title;
  const CatalogueBody* object;
};

}  // namespace halvorn::test
