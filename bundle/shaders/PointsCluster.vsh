// The galaxy cloud: one small sprite per galaxy.
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform float UserScale;
uniform float PointSize;

varying lowp float brightness;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    // PointSize 1 is a sprite of eight pixels; sprites stay within ten pixels, and below one
    // pixel they dim instead of shrinking.
    float size = 8.0 * PointSize;
    float fromCamera = UserScale - eye.z;
    float nearFade = clamp(fromCamera / (0.4 * UserScale) - 0.5, 0.0, 1.0);
    brightness = clamp(size, 0.0, 1.0) * nearFade;
    gl_PointSize = clamp(size, 1.0, 10.0);
}
