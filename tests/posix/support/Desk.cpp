/*
 * Turns what the application does to its desktop into lines of text. Status item titles, alerts
 * and opened files all pass through Desk::record, which keeps them in one ordered list and echoes
 * them if asked. Nothing waits for a user.
 */
#include "Desk.h"

namespace posix_test {
namespace {

class Button : public platform::StatusBarButton {
 public:
  explicit Button(std::function<void(std::string)> record) : record_(std::move(record)) {}
  void setTitle(const std::string& title) override {
    title_ = title;
    record_("title " + title);
  }
  std::string title() const override { return title_; }
  void setFont(double, platform::FontWeight) override {}
  void setToolTip(const std::string&) override {}

 private:
  std::function<void(std::string)> record_;
  std::string title_;
};

class Item : public platform::StatusItem {
 public:
  explicit Item(std::function<void(std::string)> record) : button_(std::move(record)) {}
  // Points into this item, so it is valid only as long as the item is.
  platform::StatusBarButton* button() override { return &button_; }
  void setMenu(std::shared_ptr<platform::Menu> menu) override { menu_ = std::move(menu); }

 private:
  Button button_;
  std::shared_ptr<platform::Menu> menu_;
};

}  // namespace

void Desk::record(std::string event) {
  // One lock covers echo and list, so both have the same order. The flush lets a reader on a pipe
  // see each line at once.
  std::lock_guard lock(mutex_);
  if (echo_) {
    std::fprintf(echo_, "%s\n", event.c_str());
    std::fflush(echo_);
  }
  events_.push_back(std::move(event));
}

long Desk::runModal(const platform::Alert& alert) {
  record("alert " + alert.messageText + ": " + alert.informativeText);
  return platform::kAlertFirstButtonReturn;
}

std::shared_ptr<platform::StatusItem> Desk::statusItem(double) {
  // The item's callback holds a plain pointer to this desk, which must outlive it.
  return std::make_shared<Item>([this](std::string event) { record(std::move(event)); });
}

bool Desk::openFile(const std::string& path) {
  record("open " + path);
  return true;
}

std::vector<std::string> Desk::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace posix_test
