/*
 * Checks the two routes a chosen item's action can take: to the item's own target, or without one
 * to the application or the focused view. The fixture builds a menu from plain items and a target
 * that records its calls, and the harness does the choosing. Each test then compares the recorded
 * calls with the harness's counts, so an action that took the wrong route shows up as well as one
 * that got lost.
 */
#pragma once

// Where choosing a menu item sends its action, for the sim and for each desktop's drawn menus.
// A harness gives `choose(menu, title)`, which chooses the item so titled (in submenus too) as
// a user would, `terminations()` and `editingActions()`: what reached the application and the
// view with the keyboard focus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Menu.h"

namespace contract {

// Keeps calls in the order they came. The sender is stored as a bare address for comparing
// identity; the menu under test keeps the item alive.
struct RecordingTarget : platform::MenuTarget {
  void perform(const std::string& action, platform::MenuItem& sender) override {
    performed.emplace_back(action, &sender);
  }
  std::vector<std::pair<std::string, platform::MenuItem*>> performed;
};

template <class Harness>
class MenuContract : public testing::Test {
 protected:
  // Hands back the item it added, so that a test can compare it with the recorded sender or
  // disable it afterwards. With `targeted` false the item's target is left as constructed, which
  // is what selects the second route.
  std::shared_ptr<platform::MenuItem> add(platform::Menu& menu, const std::string& title,
                                          const std::string& action, bool targeted) {
    auto item = std::make_shared<platform::MenuItem>(title, action, "");
    if (targeted) item->target = target;
    menu.addItem(item);
    return item;
  }

  Harness harness;
  std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
  std::shared_ptr<platform::Menu> menu = std::make_shared<platform::Menu>();
};

TYPED_TEST_SUITE_P(MenuContract);

TYPED_TEST_P(MenuContract, AnItemWithATargetSendsItsActionThereWithItselfAsSender) {
  auto toggle = this->add(*this->menu, "Umschalten", "toggleLogin:", true);
  auto submenu = std::make_shared<platform::Menu>();
  auto nested = this->add(*submenu, "Tiefer", "togglePanel", true);
  // addItem returns the added item, which is how the submenu gets attached. "Mehr" has no action
  // of its own and merely opens the submenu.
  this->menu->addItem(std::make_shared<platform::MenuItem>("Mehr", "", "")).submenu = submenu;

  ASSERT_TRUE(this->harness.choose(this->menu, "Umschalten"));
  // "Tiefer" exists in the submenu alone, so this passes only if the harness and the drawn menu
  // reach nested items.
  ASSERT_TRUE(this->harness.choose(this->menu, "Tiefer"));
  ASSERT_EQ(this->target->performed.size(), 2u);
  // Comparing the pointer too proves that the sender is this very item and not a copy with the
  // same action.
  EXPECT_EQ(this->target->performed[0], std::make_pair(std::string("toggleLogin:"), toggle.get()));
  EXPECT_EQ(this->target->performed[1], std::make_pair(std::string("togglePanel"), nested.get()));
  // The targeted actions must not reach the application or the view as well.
  EXPECT_EQ(this->harness.terminations(), 0);
  EXPECT_TRUE(this->harness.editingActions().empty());
}

TYPED_TEST_P(MenuContract, WithoutATargetTerminateGoesToTheApplicationTheRestToTheFocusedView) {
  this->add(*this->menu, "Beenden", "terminate:", false);
  this->add(*this->menu, "Kopieren", "copy:", false);
  this->add(*this->menu, "Einsetzen", "paste:", false);
  ASSERT_TRUE(this->harness.choose(this->menu, "Kopieren"));
  // Chosen between the two editing actions, so the expected list {"copy:", "paste:"} shows both
  // that their order is kept and that "terminate:" did not slip in among them.
  ASSERT_TRUE(this->harness.choose(this->menu, "Beenden"));
  ASSERT_TRUE(this->harness.choose(this->menu, "Einsetzen"));
  EXPECT_EQ(this->harness.terminations(), 1);
  EXPECT_EQ(this->harness.editingActions(), (std::vector<std::string>{"copy:", "paste:"}));
  // The fixture's target exists but was given to no item here.
  EXPECT_TRUE(this->target->performed.empty());
}

TYPED_TEST_P(MenuContract, ADisabledItemSendsNothing) {
  // One item with a target and one without, so that both routes are tried while disabled.
  this->add(*this->menu, "Gesperrt", "toggleLogin:", true)->enabled = false;
  this->add(*this->menu, "Auch gesperrt", "terminate:", false)->enabled = false;
  // The result is not checked: a harness may find the item and still see nothing sent, as one that
  // activates a greyed widget does.
  this->harness.choose(this->menu, "Gesperrt");
  this->harness.choose(this->menu, "Auch gesperrt");
  EXPECT_TRUE(this->target->performed.empty());
  EXPECT_EQ(this->harness.terminations(), 0);
}

REGISTER_TYPED_TEST_SUITE_P(MenuContract, AnItemWithATargetSendsItsActionThereWithItselfAsSender,
                            WithoutATargetTerminateGoesToTheApplicationTheRestToTheFocusedView,
                            ADisabledItemSendsNothing);

}  // namespace contract
