// Straight lines in the scene, such as those from the Sun to each planetary system.
attribute vec3 Position;

uniform mat4 projectionMatrix;
uniform mat4 modelViewMatrix;
uniform lowp vec4 Color;
uniform float UserScale;

varying lowp vec4 lineColor;
// The vertex's distance from the view centre in scales, and its square (at most 100 and 10000):
// their ratio, interpolated along a segment, tells the fragment how far out its segment reaches.
varying mediump float reach;
varying mediump float reachSquared;

void main() {
    vec4 eye = modelViewMatrix * vec4(Position, 1.0);
    gl_Position = projectionMatrix * eye;
    // The camera stands UserScale in front of the view centre; lines fade out towards the far
    // plane (four scales away) instead of being cut off there.
    float fromCamera = UserScale - eye.z;
    lineColor = vec4(Color.rgb, Color.a * clamp((4.0 * UserScale - fromCamera) / (2.0 * UserScale), 0.0, 1.0));
    reach = min(length(eye.xyz) / UserScale, 100.0);
    reachSquared = reach * reach;
}
