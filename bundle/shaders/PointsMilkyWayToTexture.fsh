// The dust map, a face-on picture 45 kpc across, integrated along the line from the camera to
// the star through a disk of dust 0.3 kpc thick.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D SamplerDust;
uniform vec3 cameraPosition;

varying highp vec3 starPosition;
varying highp float pathKpc;

const int kSteps = 12;
const float kDustHeightKpc = 0.3;
const float kMapSizeKpc = 45.0;
const float kOpacityPerKpc = 0.35;

void main() {
    float column = 0.0;
    for (int i = 0; i < kSteps; i++) {
        vec3 p = mix(cameraPosition, starPosition, (float(i) + 0.5) / float(kSteps));
        float density = texture2D(SamplerDust, p.xy / kMapSizeKpc + 0.5).a;
        column += density * exp(-abs(p.z) / kDustHeightKpc);
    }
    column *= pathKpc / float(kSteps);
    float extinction = 1.0 - exp(-kOpacityPerKpc * column);
    gl_FragColor = vec4(extinction, extinction, extinction, 1.0);
}
