// Markers that grow and shrink, each on its own phase (the favourites).
attribute vec3 Position;
attribute float Phase;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float Time;
uniform float pointSizePreMultiply;
uniform lowp vec4 Color;

varying lowp vec4 pointColor;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    float pulse = 0.5 + 0.5 * sin(Time + Phase);
    float fromCamera = UserScale - eye.z;
    float nearFade = clamp(fromCamera / (0.4 * UserScale) - 0.5, 0.0, 1.0);
    pointColor = vec4(Color.rgb, Color.a * (0.4 + 0.6 * pulse) * nearFade);
    gl_PointSize = pointSizePreMultiply * (0.6 + 0.8 * pulse);
}
