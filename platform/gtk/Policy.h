#pragma once

namespace gtk {

// False under the accessory policy: our windows stay out of taskbars and pagers.
bool showsInTaskbar();

}  // namespace gtk
