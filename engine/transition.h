// How a scene replacement is shown: at once, or a fade through black of a duration in seconds.
#pragma once

namespace engine {

enum class TransitionKind { None, Fade };

struct Transition {
    TransitionKind kind { TransitionKind::None };
    double seconds { 0 };
    static Transition none() { return {}; }
    static Transition fade(double seconds) { return { TransitionKind::Fade, seconds }; }
};

}
