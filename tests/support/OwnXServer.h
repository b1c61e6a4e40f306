#pragma once

#include <sys/types.h>

namespace halvorn::test {

// An X server of the test process's own, for tests that draw real windows: tests that read what
// they drew off the screen must never find another test process's window on top of theirs, as
// they would on one server shared by a parallel run. Started only when the tests asked for the
// X platform; where no Xvfb can be started the display given stays in use.
class OwnXServer {
 public:
  OwnXServer();
  ~OwnXServer();
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

 private:
  pid_t server_ = -1;
};

}  // namespace halvorn::test
