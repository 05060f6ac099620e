#pragma once

// The camera limits of one farm, seasonal room or seasonal-room location (a data asset): the border
// rectangle the view stays in and the zoom bounds (the camera writes the top bound back when it takes them).

namespace Corvella::Tillora {

class FarmCameraSettings {
public:
    float MaxRightBorderPos() const noexcept { return maxRightBorderPos_; }
    float MaxLeftBorderPos() const noexcept { return maxLeftBorderPos_; }
    float MaxTopBorderPos() const noexcept { return maxTopBorderPos_; }
    float MaxBottomBorderPos() const noexcept { return maxBottomBorderPos_; }
    float ZoomMinBound() const noexcept { return zoomMinBound_; }
    float ZoomMaxBound() const noexcept { return zoomMaxBound_; }
    void SetZoomMaxBound(float v) noexcept { zoomMaxBound_ = v; }
    float DegradedMaxZoom() const noexcept { return degradedMaxZoom_; }
    bool IsDegradedZoomOverriden() const noexcept { return isOverridenDegradedZoom_; }
    float RechoiceCameraMoveTrashold() const noexcept { return rechoiceCameraMoveTrashold_; }
    bool IsCameraStatic() const noexcept { return isCameraStatic_; }

    // Authoring (templates, tests).
    void SetBorders(float left, float right, float bottom, float top) noexcept {
        maxLeftBorderPos_ = left;
        maxRightBorderPos_ = right;
        maxBottomBorderPos_ = bottom;
        maxTopBorderPos_ = top;
    }
    void SetZoomMinBound(float v) noexcept { zoomMinBound_ = v; }
    void SetDegradedMaxZoom(float zoom, bool overriden) noexcept {
        degradedMaxZoom_ = zoom;
        isOverridenDegradedZoom_ = overriden;
    }
    void SetRechoiceCameraMoveTrashold(float v) noexcept { rechoiceCameraMoveTrashold_ = v; }
    void SetCameraStatic(bool v) noexcept { isCameraStatic_ = v; }

private:
    float maxRightBorderPos_ = 6.8f;
    float maxLeftBorderPos_ = -6.8f;
    float maxTopBorderPos_ = 6.8f;
    float maxBottomBorderPos_ = -6.8f;
    float zoomMinBound_ = 1.0f;
    float zoomMaxBound_ = 10.0f;
    float degradedMaxZoom_ = 0.0f;
    bool isOverridenDegradedZoom_ = false;
    float rechoiceCameraMoveTrashold_ = 0.2f;
    bool isCameraStatic_ = false;
};

} // namespace Corvella::Tillora
