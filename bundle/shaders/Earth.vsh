// The Earth's globe: the cube maps are read along the vertex position.
attribute vec3 Position;

uniform mat4 ModelViewMatrix;
uniform mat4 ProjectionMatrix;
uniform vec3 LightPosition;
uniform float UserScale;

varying mediump vec3 direction;
varying lowp float daylight;
varying lowp float ambient;

void main() {
    vec4 eye = ModelViewMatrix * vec4(Position, 1.0);
    gl_Position = ProjectionMatrix * eye;
    vec3 centre = (ModelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec3 normal = normalize(eye.xyz - centre);
    daylight = dot(normal, normalize(LightPosition - eye.xyz));
    // The day side's floor, as on the small discs: a little higher seen from farther out.
    ambient = 0.1 * clamp(log(max(UserScale, 1.0)) + 1.0, 1.0, 3.0);
    direction = Position;
}
