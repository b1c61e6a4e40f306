#pragma once

#include "platform/LocationSource.h"

namespace halvorn {

// A location given by the test: answers each start with it, or fails when there is none.
class FixedLocationSource : public LocationSource {
  Q_OBJECT
 public:
  FixedLocationSource(bool known, double latitude = 0, double longitude = 0)
      : known_(known), latitude_(latitude), longitude_(longitude) {}
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override { running_ = false; }
  bool running() const { return running_; }

 private:
  bool known_;
  double latitude_;
  double longitude_;
  bool running_ = false;
};

}  // namespace halvorn
