// Writes each star's dust extinction into its own texel of the 256 x 256 dust texture. The
// integration runs in the fragment shader (one fragment per star), so that no vertex texture
// reads are needed: GL ES 2 may have none, and software renderers make them slow.
attribute vec2 texCoordIn;
attribute vec3 Position;

uniform mat4 modelViewMatrix;
uniform vec3 cameraPosition;

varying highp vec3 starPosition;
varying highp float pathKpc;

void main() {
    gl_Position = vec4(texCoordIn, 0.0, 1.0);
    gl_PointSize = 1.0;
    starPosition = Position;
    // The path length in view space (the same as in galactic space for a rigid model view).
    vec4 star = modelViewMatrix * vec4(Position, 1.0);
    vec4 eye = modelViewMatrix * vec4(cameraPosition, 1.0);
    pathKpc = length(star.xyz - eye.xyz);
}
