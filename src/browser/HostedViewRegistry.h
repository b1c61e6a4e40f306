#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <map>

namespace halvorn {

class TouchView;

// The visualisations a detail row can host, by class name ("DetectionView", "EAGLSizeView",
// "EAGLSkyView", "OrbitView"), filled by the modules that draw them. A name nobody registered
// gives a row without content.
class HostedViewRegistry {
 public:
  using Factory = std::function<TouchView*(const QRect& frame)>;

  void registerView(const QString& className, Factory factory) {
    factories_[className] = std::move(factory);
  }
  bool has(const QString& className) const { return factories_.count(className) != 0; }
  // A new view, or null for an unknown name.
  TouchView* make(const QString& className, const QRect& frame) const {
    const auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second(frame);
  }

 private:
  std::map<QString, Factory> factories_;
};

}  // namespace halvorn
