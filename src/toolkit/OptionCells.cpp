/*
 * Builds settings rows: a caption with a switch, a slider or a disclosure button. Switches and
 * sliders read their start value once, in the constructor, and write each change by the user to
 * where it came from: a settings key, a Qt property or a pair of functions. The slider works in
 * whole steps and converts them to and from the caller's range. Layout is done in resizeEvent,
 * from positions given for the reference width.
 */
#include "toolkit/OptionCells.h"

#include <QLabel>
#include <QMetaProperty>
#include <QSlider>
#include <cmath>

#include "toolkit/OptionToggleSwitch.h"

namespace halvorn {
namespace {
// Controls sit where they would in a 320-wide cell and keep their distance from the right edge
// when the cell is wider.
constexpr int kReferenceWidth = 320;
constexpr int kSwitchX = 220;
constexpr int kSliderX = 160;
constexpr int kSliderWidth = 108;

QLabel* makeCaption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet("color: white; background: transparent;");
  // Lets a press on the text reach the cell beneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// Qt properties stand in for key-value coding; a missing one is the caller's mistake, logged and
// left alone rather than fatal.
bool hasProperty(const QObject* object, const QString& key) {
  if (object == nullptr) return false;
  // Declared properties are looked up first, then those added at run time. The check matters
  // before a write, since setProperty with an unknown name would add a new dynamic property
  // instead of failing.
  const QByteArray name = key.toLatin1();
  if (object->metaObject()->indexOfProperty(name.constData()) >= 0) return true;
  return object->dynamicPropertyNames().contains(name);
}

// A cell 400 wide adds 80, so the switch moves from 220 to 300; a cell narrower than 320 keeps the
// base value.
int grow(int base, int width) { return base + std::max(0, width - kReferenceWidth); }
}  // namespace

// The cell keeps the address of `settings` and the delegate's pointer, so both must outlive its
// use.
TableViewCellSwitchOption::TableViewCellSwitchOption(const QString& name, Settings& settings,
                                                     const QString& keyInSettings,
                                                     bool defaultValue,
                                                     ActionOptionDelegate* callBack)
    : actioncallback_(callBack), settings_(&settings), label_(name), key_(keyInSettings) {
  build();
  const std::string key = key_.toStdString();
  // contains() tells a stored "off" from a key never set. The default is only shown; nothing is
  // stored until the user clicks.
  switch_->setChecked(settings.contains(key) ? settings.boolForKey(key) : defaultValue);
}

TableViewCellSwitchOption::TableViewCellSwitchOption(const QString& name, QObject* object,
                                                     const QString& key)
    : label_(name), key_(key), obj_(object) {
  build();
  if (!hasProperty(object, key)) {
    qWarning("Option \"%s\": the object has no property \"%s\"", qPrintable(name), qPrintable(key));
    // Without the property the switch stays off and cannot be clicked, so nothing is written.
    switch_->setEnabled(false);
    return;
  }
  switch_->setChecked(object->property(key.toLatin1().constData()).toBool());
}

TableViewCellSwitchOption::TableViewCellSwitchOption(const QString& name,
                                                     std::function<bool()> read,
                                                     std::function<void(bool)> write)
    : label_(name), read_(std::move(read)), write_(std::move(write)) {
  // build() creates the switch, so it has to run before the start value is set.
  build();
  switch_->setChecked(read_ ? read_() : false);
}

void TableViewCellSwitchOption::build() {
  setHighlightsSelection(false);
  mainLabel_ = makeCaption(label_, this);
  switch_ = new ToggleSwitch(this);
  // Clicks only: setting the start value must not write it back.
  connect(switch_, &ToggleSwitch::clicked, this, [this] { valueChanged(); });
  resize(kReferenceWidth, 40);
}

bool TableViewCellSwitchOption::isOn() const { return switch_->isChecked(); }

void TableViewCellSwitchOption::valueChanged() {
  const bool on = switch_->isChecked();
  if (settings_ != nullptr) {
    settings_->setBool(key_.toStdString(), on);
    // Stored before the delegate is called, so that a delegate reading the key finds the new
    // value.
    settings_->synchronize();
    if (actioncallback_ != nullptr) actioncallback_->action(key_);
  } else if (write_) {
    // With neither a target object nor a write function, a click just flips the switch.
    write_(on);
  } else if (obj_ && hasProperty(obj_, key_)) {
    obj_->setProperty(key_.toLatin1().constData(), on);
  }
}

void TableViewCellSwitchOption::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  mainLabel_->setGeometry(10, 10, grow(200, width()), 20);
  const QSize size = switch_->sizeHint();
  // Centred in the height: a switch 28 high in a cell of 40 starts at 6.
  switch_->setGeometry(grow(kSwitchX, width()), (height() - size.height()) / 2, size.width(),
                       size.height());
}

TableViewCellSliderOption::TableViewCellSliderOption(const QString& name, QObject* object,
                                                     const QString& key, float min, float max)
    : label_(name), obj_(object), key_(key), min_(min), max_(max) {
  const bool bound = hasProperty(object, key);
  if (!bound) {
    qWarning("Option \"%s\": the object has no property \"%s\"", qPrintable(name), qPrintable(key));
  } else {
    write_ = [this](float value) {
      if (obj_) obj_->setProperty(key_.toLatin1().constData(), value);
    };
  }
  // An unbound slider starts at the minimum and is disabled below, once build() has created it.
  build(bound ? object->property(key.toLatin1().constData()).toFloat() : min);
  slider_->setEnabled(bound);
}

TableViewCellSliderOption::TableViewCellSliderOption(const QString& name,
                                                     std::function<float()> read,
                                                     std::function<void(float)> write, float min,
                                                     float max)
    : label_(name), min_(min), max_(max), write_(std::move(write)) {
  build(read ? read() : min);
}

void TableViewCellSliderOption::build(float initial) {
  setHighlightsSelection(false);
  mainLabel_ = makeCaption(label_, this);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, kSteps);
  slider_->setTracking(true);
  // Set before the signal is connected, so that the start value is not written back to its source.
  setValue(initial);
  // Tracking is on: every step of a drag arrives here, not only the release.
  connect(slider_, &QSlider::valueChanged, this, [this] { valueChanged(); });
  resize(kReferenceWidth, 40);
}

float TableViewCellSliderOption::value() const {
  // An empty range has one possible value. setValue makes the same test, where it also prevents a
  // division by zero.
  if (max_ == min_) return min_;
  return min_ + (max_ - min_) * static_cast<float>(slider_->value()) / kSteps;
}

void TableViewCellSliderOption::setValue(float value) {
  if (max_ == min_ || !std::isfinite(value)) {
    slider_->setValue(0);
    return;
  }
  // With a range of 2 to 6, a value of 5 gives 0.75, three quarters of kSteps; 9 is clamped to 1,
  // the right end. The position is rounded to a whole step, so value() may differ slightly from
  // what was set.
  const float fraction = std::clamp((value - min_) / (max_ - min_), 0.0f, 1.0f);
  // Keeps a value set by code from being written back, rounded to a step, as if the user had
  // dragged the slider.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(static_cast<int>(std::lround(fraction * kSteps)));
}

void TableViewCellSliderOption::valueChanged() {
  // The text is updated ahead of the write, so it follows the drag even when there is no write
  // function.
  showValue();
  if (write_) write_(value());
}

void TableViewCellSliderOption::setValueText(std::function<QString(float)> text) {
  valueText_ = std::move(text);
  // The label is made on the first call; later calls only replace the function that words the
  // value.
  if (valueLabel_ == nullptr) {
    valueLabel_ = makeCaption(QString(), this);
    QFont small = valueLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    valueLabel_->setFont(small);
  }
  showValue();
  // The caption has to move up now, without waiting for the next resize.
  layOutLabels();
}

QString TableViewCellSliderOption::shownValue() const {
  return valueLabel_ != nullptr ? valueLabel_->text() : QString();
}

void TableViewCellSliderOption::showValue() {
  if (valueLabel_ != nullptr && valueText_) valueLabel_->setText(valueText_(value()));
}

void TableViewCellSliderOption::layOutLabels() {
  // The caption ends where the slider starts: at width 320 it is 150 wide from 10, ending at 160;
  // at width 400 both meet at 240.
  const int captionWidth = grow(182, width()) - 32;
  if (valueLabel_ == nullptr) {
    mainLabel_->setGeometry(10, 10, captionWidth, 20);
    return;
  }
  // The caption moves up to make room for the value under it.
  mainLabel_->setGeometry(10, 3, captionWidth, 18);
  // The two lines meet at 21 and end at 37, inside the standard height of 40.
  valueLabel_->setGeometry(10, 21, captionWidth, 16);
}

void TableViewCellSliderOption::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  layOutLabels();
  // Full cell height. The slider keeps 320 - 160 - 108 = 52 free at its right, whatever a wider
  // cell adds.
  slider_->setGeometry(grow(kSliderX, width()), 0, kSliderWidth, height());
}

TableViewCellActionOption::TableViewCellActionOption(const QString& name,
                                                     ActionOptionDelegate* callBack,
                                                     const QString& key,
                                                     const QPixmap& disclosureImage)
    : label_(name), key_(key), actioncallback_(callBack), mainLabel_(makeCaption(name, this)) {
  setAccessory(Accessory::DisclosureIndicator);
  auto* button = new DisclosureButton(disclosureImage);
  // No size of its own: the table that shows the cell gives it one (else the painted indicator
  // shows).
  button->resize(0, 0);
  connect(button, &DisclosureButton::clicked, this, &TableViewCellActionOption::triggeraction);
  setAccessoryView(button);
  resize(kReferenceWidth, 40);
}

DisclosureButton* TableViewCellActionOption::disclosureButton() const {
  // Null when the accessory view is not a DisclosureButton.
  return qobject_cast<DisclosureButton*>(accessoryView());
}

void TableViewCellActionOption::triggeraction() {
  // The key tells the delegate which row was pressed, so one delegate can serve many rows.
  if (actioncallback_ != nullptr) actioncallback_->action(key_);
}

void TableViewCellActionOption::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // The caption must not run under the accessory: if the content's right edge is at 279, its width
  // is cut from 280 to 269, and it ends there.
  mainLabel_->setGeometry(10, 10, std::min(grow(280, width()), contentRect().right() - 10), 20);
}

}  // namespace halvorn
