// The floor of a start: a bare Qt window of the application's size holding a GL window (an ES 2
// context through EGL, as the application makes it) in a window container, which draws one frame
// and then prints "ready <ms>" and quits. Nothing of the application is in it.
#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class OneFrame : public QOpenGLWindow {
 public:
  explicit OneFrame(const QElapsedTimer& sinceStart) : sinceStart_(sinceStart) {
    connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
      if (reported_) return;
      reported_ = true;
      std::printf("ready %lld ms\n", static_cast<long long>(sinceStart_.elapsed()));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
  }

 protected:
  void paintGL() override {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0.f, 0.f, 0.f, 1.f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
  }

 private:
  const QElapsedTimer& sinceStart_;
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr)
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 1);
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGLES);
  format.setVersion(2, 0);
  QSurfaceFormat::setDefaultFormat(format);
  QApplication application(argc, argv);
  QWidget window;
  window.resize(1024, 768);
  OneFrame frame(sinceStart);
  QWidget* container = QWidget::createWindowContainer(&frame, &window);
  container->setGeometry(0, 0, 1024, 768);
  window.show();
  return application.exec();
}
