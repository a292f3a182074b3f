// Working families' and disabled person's tax credit working sheet.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TWFTCDPTC : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
