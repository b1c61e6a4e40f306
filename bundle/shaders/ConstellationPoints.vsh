// The bright stars. A UserScale of -1 or below draws them as a sky at infinity: each at its
// direction from the eye on a sphere of radius 2 in front of the fixed sky projection.
attribute float PointSize;
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float Redness;
uniform float OpacityPreMultiply;
uniform float pointSizePreMultiply;

varying lowp vec4 starColor;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    float size = PointSize * pointSizePreMultiply;
    if (UserScale < 0.0) {
        eye = vec4(2.0 * normalize(eye.xyz), 1.0);
    } else {
        // Seen from far out in the galaxy the stars shrink, so the neighbourhood does not clot.
        size *= clamp(0.1 / sqrt(UserScale), 0.25, 1.0);
    }
    gl_Position = projectionMatrix * eye;
    vec3 colour = mix(vec3(0.9, 0.95, 1.0), vec3(1.0, 0.3, 0.2), Redness);
    starColor = vec4(colour, OpacityPreMultiply * clamp(size, 0.0, 1.0));
    gl_PointSize = max(size, 1.0);
}
