#pragma once

namespace cordaway {

// The app's names: the organisation and application names (which also name the settings file)
// and the version.
void describeApplication();

} // namespace cordaway
