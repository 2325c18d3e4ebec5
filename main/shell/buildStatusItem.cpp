/*
 * Creates the status item and its menu. Items made with toMe send their action name to perform(),
 * which compares it as text, so a name changed here must change there too. The member statusItem
 * is used again by installUpdate, which adds an arrow to the title.
 */
#include "AppDelegate.h"

namespace {

using platform::Menu;
using platform::MenuItem;

constexpr double kFontSize = 15;
constexpr const char* kToolTip = "Tastova (⌃⌥I)";

}  // namespace

void AppDelegate::buildStatusItem() {
  statusItem = platform::StatusBar::system().statusItem(platform::kVariableStatusItemLength);
  if (auto* button = statusItem->button()) {
    button->setTitle(kStatusTitle);
    button->setFont(kFontSize, platform::FontWeight::medium);
    button->setToolTip(kToolTip);
  }

  const std::weak_ptr<platform::MenuTarget> self = weak_from_this();
  auto toMe = [&self](std::string title, std::string action) {
    auto item = std::make_shared<MenuItem>(std::move(title), std::move(action), "");
    item->target = self;
    return item;
  };

  auto menu = std::make_shared<Menu>();
  menu->addItem(toMe("Palette ein-/ausblenden  ⌃⌥I", "togglePanel"));
  menu->addItem(MenuItem::separatorItem());
  // The check mark starts from the status at launch, and toggleLogin sets it again after each
  // click.
  menu->addItem(toMe("Bei Anmeldung starten", "toggleLogin:"))
      .setState(platform::LoginItem::mainApp().status() == platform::login::enabled
                    ? platform::kStateOn
                    : platform::kStateOff);
  menu->addItem(toMe("Bedienungshilfen öffnen …", "openAccessibility"));
  menu->addItem(MenuItem::separatorItem());
  menu->addItem(toMe("Nach Updates suchen …", "checkForUpdatesManually"));
  menu->addItem(std::make_shared<MenuItem>("Version " + currentVersion(), "", "")).enabled = false;
  menu->addItem(MenuItem::separatorItem());
  // No target is set, since "terminate:" is not among the actions perform() handles.
  menu->addItem(std::make_shared<MenuItem>("Tastova beenden", "terminate:", "q"));
  statusItem->setMenu(std::move(menu));
}
