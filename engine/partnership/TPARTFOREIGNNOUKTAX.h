// Partnership return: foreign income without UK tax.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTFOREIGNNOUKTAX : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
