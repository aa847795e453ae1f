<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>意见和建议</title>
<style>body{font-family:sans-serif;margin:24px}textarea{width:90%;height:160px}</style></head>
<body><h2>意见和建议</h2><p>演示页：在这里写下您对软件的意见和建议。</p><textarea></textarea><p><button>提交</button></p>
</body></html>
