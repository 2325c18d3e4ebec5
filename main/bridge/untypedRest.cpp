#include "AppDelegate.h"
#include "bridge/copyInstead.h"
#include "bridge/utf16.h"

void AppDelegate::copyUntypedRest(std::u16string_view rest) {
  const std::string text = bridge::utf8(rest);
  bridge::copyInstead(*this, bridge::kUntypedRestTitle, text);
  // At the process's end no notice is seen: the log says it.
  platform::SystemLog::shared().log(std::string("Tastova: ") + bridge::kUntypedRestTitle + text);
}
