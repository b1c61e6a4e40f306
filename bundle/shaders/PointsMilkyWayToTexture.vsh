// Writes each star's dust extinction into its texel of the 256 x 256 dust texture: the dust
// map, a face-on picture 45 kpc across, integrated along the line from the camera to the star
// through a disk of dust 0.3 kpc thick.
attribute vec2 texCoordIn;
attribute vec3 Position;

uniform mat4 modelViewMatrix;
uniform sampler2D SamplerDust;
uniform vec3 cameraPosition;

varying mediump float extinction;

const int kSteps = 12;
const float kDustHeightKpc = 0.3;
const float kMapSizeKpc = 45.0;
const float kOpacityPerKpc = 0.35;

void main() {
    gl_Position = vec4(texCoordIn, 0.0, 1.0);
    gl_PointSize = 1.0;
    // The path length in view space (the same in galactic space for a rigid model view).
    vec4 star = modelViewMatrix * vec4(Position, 1.0);
    vec4 eye = modelViewMatrix * vec4(cameraPosition, 1.0);
    float pathKpc = length(star.xyz - eye.xyz);
    float column = 0.0;
    for (int i = 0; i < kSteps; i++) {
        vec3 p = mix(cameraPosition, Position, (float(i) + 0.5) / float(kSteps));
        float density = texture2DLod(SamplerDust, p.xy / kMapSizeKpc + 0.5, 0.0).a;
        column += density * exp(-abs(p.z) / kDustHeightKpc);
    }
    column *= pathKpc / float(kSteps);
    extinction = 1.0 - exp(-kOpacityPerKpc * column);
}
