// Class 4 National Insurance contributions.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TNICS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: class4 NIC due.
    double Class4NICDue() const { return Placeholder("TNICS.Class4NICDue"); }
};

}  // namespace engine
