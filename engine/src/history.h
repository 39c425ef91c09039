// The bounded calculation history.
#pragma once

namespace qx {

class History {
public:
};

}  // namespace qx
