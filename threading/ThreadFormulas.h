// The thread calculation object: the inputs of one thread-turning calculation, the factors
// looked up for them and the infeed plan. Exactly one object exists while the thread page is
// shown (goThreadFormulas); entering the page creates it anew, leaving the page releases it.
#pragma once

#include <memory>

namespace marlevo {

class ThreadFormulas {
public:
    ThreadFormulas() = default;

    // A valid plan is shown (the listing buttons require it).
    bool bIsCalculated = false;
};

// The one thread calculation object, present only while the thread page is shown
// (gbThreadFormulasSet tells whether it exists).
inline std::unique_ptr<ThreadFormulas> goThreadFormulas;

}  // namespace marlevo
