// Partnership return: foreign property.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTFOREIGNPROPERTY : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
