#include "AppDelegate.h"

namespace {

using platform::Menu;
using platform::MenuItem;

// An item that owns `submenu` and sends no action of its own.
std::shared_ptr<MenuItem> holding(std::string title, std::shared_ptr<Menu> submenu) {
  auto item = std::make_shared<MenuItem>(std::move(title), "", "");
  item->submenu = std::move(submenu);
  return item;
}

}  // namespace

// No targets here: the actions reach the first responder, the page while the palette is key.
void AppDelegate::buildEditMenu() {
  auto appMenu = std::make_shared<Menu>();
  appMenu->addItem(std::make_shared<MenuItem>("Tastova beenden", "terminate:", "q"));

  auto editMenu = std::make_shared<Menu>();
  editMenu->title = "Bearbeiten";
  editMenu->addItem(std::make_shared<MenuItem>("Widerrufen", "undo:", "z"));
  editMenu->addItem(MenuItem::separatorItem());
  editMenu->addItem(std::make_shared<MenuItem>("Ausschneiden", "cut:", "x"));
  editMenu->addItem(std::make_shared<MenuItem>("Kopieren", "copy:", "c"));
  editMenu->addItem(std::make_shared<MenuItem>("Einsetzen", "paste:", "v"));
  editMenu->addItem(std::make_shared<MenuItem>("Alles auswählen", "selectAll:", "a"));

  auto mainMenu = std::make_shared<Menu>();
  mainMenu->addItem(holding("", std::move(appMenu)));
  mainMenu->addItem(holding("Bearbeiten", std::move(editMenu)));
  platform::Application::shared().setMainMenu(std::move(mainMenu));
}
