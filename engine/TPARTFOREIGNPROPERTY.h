// Partnership return: foreign property.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTFOREIGNPROPERTY : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
