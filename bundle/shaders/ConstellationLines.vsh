// The constellation figures, as a sky at infinity when UserScale is -1 (see ConstellationPoints).
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float OpacityPreMultiply;

varying lowp vec4 lineColor;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    if (UserScale < 0.0) eye = vec4(2.0 * normalize(eye.xyz), 1.0);
    gl_Position = projectionMatrix * eye;
    lineColor = vec4(0.35, 0.55, 1.0, OpacityPreMultiply);
}
