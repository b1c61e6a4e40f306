#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "shell/CatalogueStore.h"
#include "toolkit/Alerts.h"
#include "toolkit/Navigation.h"

namespace halvorn::test {

// A catalogue built by the test, with the store's selection rules reduced to what the shell
// relies on: the chosen lists' members, narrowed by the search text.
class FakeStore : public CatalogueStore {
 public:
  System& addSystem(const std::string& identifier, bool inGalaxy = true);
  Planet& addPlanet(System& system, const std::string& identifier,
                    std::vector<std::string> lists = {"Confirmed planets"},
                    std::vector<std::string> names = {});

  void startLoad() override { ++loads; }
  void checkForUpdates() override { ++updateChecks; }
  void startDownloadingUpdates() override { ++downloads; }

  std::vector<const System*> systemAll() const override;
  std::vector<CatalogueBody*> planetAll() const override;
  std::vector<std::string> listNames() const override;
  std::size_t listSize(const std::string& name) const override;
  std::size_t selectedCount() const override { return selected_.size(); }
  bool isSelected(const CatalogueBody& body) const override { return selected_.count(&body) != 0; }
  bool hasPositionInGalaxy(const System& system) const override {
    return inGalaxy_.count(&system) != 0;
  }
  void resetListFilter() override {
    ++resets;
    filterText.clear();
  }
  void setFilterText(const std::string& text) override { filterText = text; }
  void chooseLists(const std::vector<std::string>& names) override { chosenLists = names; }
  void updateSelected() override;

  int loads = 0;
  int updateChecks = 0;
  int downloads = 0;
  int resets = 0;
  std::string filterText;
  std::vector<std::string> chosenLists{"Solar System", "Confirmed planets"};

 private:
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<CatalogueBody*> planets_;
  std::set<const System*> inGalaxy_;
  std::set<const CatalogueBody*> selected_;
};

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
