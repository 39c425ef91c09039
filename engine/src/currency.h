// The currency table built from the exchange-rate files.
#pragma once

namespace qx {

class CurrencyTable {
public:
};

}  // namespace qx
