// The planetary systems on the sky around the Earth: each at its direction from the eye.
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float Redness;
uniform float OpacityPreMultiply;
uniform float pointSizePreMultiply;

varying lowp vec4 pointColor;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * vec4(2.0 * normalize(eye.xyz), 1.0);
    vec3 colour = mix(vec3(1.0, 1.0, 1.0), vec3(1.0, 0.25, 0.15), Redness);
    pointColor = vec4(colour, OpacityPreMultiply);
    gl_PointSize = pointSizePreMultiply;
}
