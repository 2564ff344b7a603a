#pragma once

namespace vlm {

// A process-wide implementation of `Interface` that can be swapped: `Default` serves until another is
// installed, and installing nullptr goes back to it. The program installs its real services at start-up
// and tests install recorders; the installed one is not owned and must outlive its installation.
// Declare an instance constinit: it is then ready before any other global's constructor can ask for it.
template <class Interface, class Default> class Replaceable {
public:
    Interface& current() { return installed_ ? *installed_ : fallback_; }
    void install(Interface* replacement) { installed_ = replacement; }

private:
    Default fallback_;
    Interface* installed_ = nullptr;
};

} // namespace vlm
