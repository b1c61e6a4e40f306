#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>

#include "catalogue/Environment.h"
#include "toolkit/BlackTableViewCell.h"
#include "toolkit/OptionDelegates.h"

class QLabel;
class QSlider;

namespace halvorn {

class ToggleSwitch;
class DisclosureButton;

// A caption and an on/off switch bound to one value: a settings key (written and synchronised on
// every change, then the callback hears the key) or a bool Qt property of an object.
class TableViewCellSwitchOption : public TableViewCell {
  Q_OBJECT

 public:
  // Settings form. The switch starts at the stored value, or at `defaultValue` when the key is
  // absent.
  TableViewCellSwitchOption(const QString& name, Settings& settings, const QString& keyInSettings,
                            bool defaultValue, ActionOptionDelegate* callBack = nullptr);
  // Object form: the Qt property `key` of `object`, read when made and written on every change.
  TableViewCellSwitchOption(const QString& name, QObject* object, const QString& key);
  // Function form, for values that are not Qt properties.
  TableViewCellSwitchOption(const QString& name, std::function<bool()> read,
                            std::function<void(bool)> write);

  bool savesToSettings() const { return settings_ != nullptr; }
  QString label() const { return label_; }
  QString key() const { return key_; }
  ToggleSwitch* mainSwitch() const { return switch_; }
  bool isOn() const;
  // What a click on the switch does.
  void valueChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();

  ActionOptionDelegate* actioncallback_ = nullptr;
  Settings* settings_ = nullptr;
  QString label_;
  QString key_;
  QLabel* mainLabel_ = nullptr;
  ToggleSwitch* switch_ = nullptr;
  QPointer<QObject> obj_;
  std::function<bool()> read_;
  std::function<void(bool)> write_;
};

// A caption and a slider bound to a float value in [min, max]; the value follows the slider
// continuously while it is dragged.
class TableViewCellSliderOption : public TableViewCell {
  Q_OBJECT

 public:
  static constexpr int kSteps = 1000;

  TableViewCellSliderOption(const QString& name, QObject* object, const QString& key, float min,
                            float max);
  TableViewCellSliderOption(const QString& name, std::function<float()> read,
                            std::function<void(float)> write, float min, float max);

  QString label() const { return label_; }
  QString key() const { return key_; }
  QSlider* mainSlider() const { return slider_; }
  float minimum() const { return min_; }
  float maximum() const { return max_; }
  // The value the slider stands at.
  float value() const;
  void setValue(float value);
  void valueChanged();
  // Shows the value under the caption, as `text` writes it (a place cannot be set precisely
  // without seeing it).
  void setValueText(std::function<QString(float)> text);
  // The value as shown; empty without a value text.
  QString shownValue() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(float initial);
  void showValue();
  void layOutLabels();

  QString label_;
  QPointer<QObject> obj_;
  QString key_;
  float min_;
  float max_;
  QLabel* mainLabel_ = nullptr;
  QLabel* valueLabel_ = nullptr;
  QSlider* slider_ = nullptr;
  std::function<void(float)> write_;
  std::function<QString(float)> valueText_;
};

// A caption and a disclosure button that tells the callback its key.
class TableViewCellActionOption : public TableViewCell {
  Q_OBJECT

 public:
  // `disclosureImage` is the bundle's "whitedisclosure.png" where the caller has it; without
  // one the button is painted.
  TableViewCellActionOption(const QString& name, ActionOptionDelegate* callBack, const QString& key,
                            const QPixmap& disclosureImage = {});

  QString label() const { return label_; }
  QString key() const { return key_; }
  DisclosureButton* disclosureButton() const;
  void triggeraction();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString label_;
  QString key_;
  ActionOptionDelegate* actioncallback_;
  QLabel* mainLabel_;
};

}  // namespace halvorn
