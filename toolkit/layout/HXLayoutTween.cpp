// Tween codes of layout keyframes to the engine's easing actions.
#include "toolkit/layout/HXLayoutTween.h"

#include "engine/actions/ActionEase.h"

namespace {

// Gives each curve a plain function of one signature, so that different easing classes fit in one
// table of function pointers.
template <eng::EaseCurve Curve>
eng::ActionInterval* ease(eng::ActionInterval* inner) {
    return eng::EaseAction<Curve>::create(inner);
}

}  // namespace

eng::ActionInterval* easeForTweenType(eng::ActionInterval* inner, int tweenType, const float* bezier) {
    using C = eng::EaseCurve;
    using Maker = eng::ActionInterval* (*)(eng::ActionInterval*);
    // The position in the table is the tween code, so entries must not be reordered or inserted in
    // the middle. It holds 28 entries, codes 0 to 27.
    static constexpr Maker kCodes[] = {
        nullptr,                      // 0: none
        ease<C::SineIn>,        ease<C::SineOut>,        ease<C::SineInOut>,
        ease<C::QuadraticIn>,   ease<C::QuadraticOut>,   ease<C::QuadraticInOut>,
        ease<C::CubicIn>,       ease<C::CubicOut>,       ease<C::CubicInOut>,
        ease<C::QuarticIn>,     ease<C::QuarticOut>,     ease<C::QuarticInOut>,
        ease<C::QuinticIn>,     ease<C::QuinticOut>,     ease<C::QuinticInOut>,
        ease<C::ExponentialIn>, ease<C::ExponentialOut>, ease<C::ExponentialInOut>,
        ease<C::CircularIn>,    ease<C::CircularOut>,    ease<C::CircularInOut>,
        ease<C::ElasticIn>,     ease<C::BackOut>,        ease<C::BackInOut>,
        ease<C::BounceIn>,      ease<C::BounceOut>,      ease<C::BounceInOut>,
    };
    // Tested before the range check, which would otherwise treat -1 as no easing. A null bezier
    // leaves the action as it is; a non-null one must point to at least four floats.
    if (tweenType == -1) {
        return bezier ? eng::EaseCubicBezier::create(inner, bezier[0], bezier[1], bezier[2], bezier[3]) : inner;
    }
    // Code 0 is turned away here too, so the null first entry is never called; 28 and above also
    // return the action unchanged.
    if (tweenType <= 0 || tweenType >= static_cast<int>(std::size(kCodes))) return inner;
    return kCodes[tweenType](inner);
}
