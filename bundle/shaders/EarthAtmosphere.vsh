// The Earth's atmosphere shell, brighter towards its limb and on the day side.
attribute vec3 Position;

uniform mat4 ModelViewMatrix;
uniform mat4 ProjectionMatrix;
uniform vec3 LightPosition;
uniform float UserScale;

varying lowp float glow;

void main() {
    vec4 eye = ModelViewMatrix * vec4(Position, 1.0);
    gl_Position = ProjectionMatrix * eye;
    vec3 centre = (ModelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    vec3 normal = normalize(eye.xyz - centre);
    float limb = 1.0 - abs(dot(normal, normalize(-eye.xyz)));
    float day = clamp(dot(normal, normalize(LightPosition - eye.xyz)) + 0.3, 0.0, 1.0);
    // Seen from farther out the shell is a little stronger, so that the small globe keeps its
    // outline as the discs do.
    glow = limb * limb * day * clamp(log(max(UserScale, 1.0)) + 1.0, 1.0, 3.0);
}
